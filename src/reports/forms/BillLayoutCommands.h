#pragma once

namespace drav {

class Shell;

// The bill setup, bill items and chemist shop settings commands, the "billpageset" window door, and the
// real bill printer behind `printBill`.
void registerBillLayoutCommands(Shell &window);

} // namespace drav
