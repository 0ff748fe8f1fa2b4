#pragma once

namespace drav {

class MainWindow;

// Binds the Masters menu items whose master is entered through the master form.
void registerMasterCommands(MainWindow &window);

} // namespace drav
