#pragma once

namespace drav {

class MainWindow;

// Binds the bill operation commands of the menus ("Bill Cancellation") to their forms.
void registerBillOpsCommands(MainWindow &window);

} // namespace drav
