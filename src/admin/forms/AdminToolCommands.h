#pragma once

namespace drav {

class MainWindow;

// Binds the maintenance tools' commands: "Update Bil Cancel status in ORVIK",
// "Dravolin/ZU Bill Comparison", "Run command" and "&Tables"; errors on screen get the error-detail window.
void registerAdminToolCommands(MainWindow &window);

} // namespace drav
