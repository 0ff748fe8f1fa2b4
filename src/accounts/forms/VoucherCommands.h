#pragma once

namespace drav {

class MainWindow;

// Binds the voucher menu items and installs the voucher opener other forms call.
void registerVoucherCommands(MainWindow &window);

} // namespace drav
