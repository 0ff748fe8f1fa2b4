#pragma once

namespace drav {

class Shell;

// Binds "Sale Retur&n", "Credit Sale Return" and "Purchase Return" to the return openers. Until the bill
// forms install their openers, the commands say that the form is not available yet.
void registerReturnCommands(Shell &window);

} // namespace drav
