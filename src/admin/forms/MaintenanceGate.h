#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace drav {

class Shell;

// The commands guarded by the maintenance password, by menu item name or, for the buttons of the
// maintenance hub and the query form's F12, by caption: "mnuexpdata", "mnuclosingYear", "Change Item code
// and length" and "Change Item code length in BillTr " ask today's code, after the manager gate (the menu
// gates its items itself); "Update MRP For Tax", "Import Medicines from Ze-Zeror" and "F12" show a challenge
// number. Unknown commands ask a challenge, the stricter mode.
bool maintenanceAsksChallenge(const QString &command);
// Opens the prompt in the command's mode; true when the code was right (and the gate passed).
bool passMaintenancePrompt(const QString &command, QWidget *parent = nullptr);
// Binds a menu command to its tool, behind the maintenance password prompt in the command's mode.
void registerMaintenanceTool(Shell &window, const QString &name, std::function<void()> tool);
// Binds "Set Running Counter" to its form, shown only after two confirmations.
void registerRunningCounterTool(Shell &window, std::function<void()> tool);
// Binds "Import from other access database" to its form, opened only on a database without bills.
void registerImportTool(Shell &window, std::function<void()> tool);

} // namespace drav
