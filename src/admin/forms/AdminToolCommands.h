#pragma once

namespace drav {

class MainWindow;

// Binds the maintenance tools' commands: "Update Bil Cancel status in ORVIK" and
// "Dravolin/ZU Bill Comparison".
void registerAdminToolCommands(MainWindow &window);

} // namespace drav
