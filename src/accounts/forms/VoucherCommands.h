#pragma once

namespace drav {

class Shell;

// Binds the voucher menu items and installs the voucher opener other forms call.
void registerVoucherCommands(Shell &window);

} // namespace drav
