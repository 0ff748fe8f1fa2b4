#pragma once

namespace drav {

class MainWindow;

// Binds the receipt menu items: the bill payment window, the payment collection, the balance payment and
// the two balance reports.
void registerReceiptCommands(MainWindow &window);

} // namespace drav
