#pragma once

namespace drav {

class Shell;

// Binds the maintenance tools' commands: "Update Bil Cancel status in ORVIK",
// "Dravolin/ZU Bill Comparison", "Run command", "&Tables" and the maintenance hub "Miscelleneous Options";
// errors on screen get the error-detail window.
void registerAdminToolCommands(Shell &window);

} // namespace drav
