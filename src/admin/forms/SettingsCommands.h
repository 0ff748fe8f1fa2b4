#pragma once

namespace drav {

class Shell;

// Binds the settings tools to the main window: "Modified Bill History Report", "Set Running Counter",
// "Change Current Date", "Master Settings" (behind the maintenance password), "Export Settings",
// "Import Settings" (behind the maintenance password) and "Mail Settings".
void registerSettingsToolCommands(Shell &window);

// Installs the windows the bill forms ask for by name: the settings hub ("frmbillsset"), the mandatory fields
// ("frmmanadatoryfeild") and a bill's versions ("frmpreviousbillhistory").
void installSettingsForms();

} // namespace drav
