#pragma once

namespace drav {

class Shell;

// Binds the receipt menu items: the bill payment window, the payment collection, the balance payment and
// the two balance reports.
void registerReceiptCommands(Shell &window);

} // namespace drav
