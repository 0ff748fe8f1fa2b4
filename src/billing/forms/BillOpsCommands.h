#pragma once

namespace drav {

class Shell;

// Binds the bill operation commands of the menus ("Bill Cancellation") to their forms.
void registerBillOpsCommands(Shell &window);

} // namespace drav
