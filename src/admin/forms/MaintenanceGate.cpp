#include "admin/forms/MaintenanceGate.h"

#include "admin/forms/SmallForms.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Maintenance.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"

namespace drav {

namespace {

struct MaintenanceCommand {
    const char *name;
    bool challenge;
    bool managerGate; // asked here; menu items are gated by the menu
};
const MaintenanceCommand kMaintenanceCommands[] = {
    {"mnuclosingYear", false, false},
    {"mnuexpdata", false, false},
    {"Change Item code and length", false, true},
    {"Change Item code length in BillTr ", false, true},
    {"Update MRP For Tax", true, false},
    {"Import Medicines from Ze-Zeror", true, false},
    {"F12", true, false},
};

const MaintenanceCommand *maintenanceCommand(const QString &command)
{
    for (const MaintenanceCommand &c : kMaintenanceCommands)
        if (command.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

} // namespace

bool maintenanceAsksChallenge(const QString &command)
{
    const MaintenanceCommand *c = maintenanceCommand(command);
    return !c || c->challenge;
}

bool passMaintenancePrompt(const QString &command, QWidget *parent)
{
    const MaintenanceCommand *c = maintenanceCommand(command);
    if (c && c->managerGate && !chkManagerShowing()) return false;
    MaintenancePrompt prompt(maintenanceAsksChallenge(command), parent);
    showModal(&prompt);
    return prompt.allowrun;
}

// The tools behind the maintenance password register their form here; the prompt comes first.
void registerMaintenanceTool(Shell &window, const QString &name, std::function<void()> tool)
{
    window.setCommand(name, [parent = window.frame(), name, tool] {
        if (passMaintenancePrompt(name, parent)) tool();
    });
}

void registerRunningCounterTool(Shell &window, std::function<void()> tool)
{
    window.setCommand(QStringLiteral("mnuSetRunningCounter"), [tool] {
        const auto ask = [](const QString &text) {
            return msgBox(text, MsgButtons::YesNo, Answer::No, MsgIcon::Question) == Answer::Yes;
        };
        if (!ask(QStringLiteral(
                "Are You Authorized to Use This Option? This Can Change the Setting of Software. "
                "Do You want to Proceed?")))
            return;
        if (ask(QStringLiteral(" Are You Sure to Proceed?"))) tool();
    });
}

void registerImportTool(Shell &window, std::function<void()> tool)
{
    window.setCommand(QStringLiteral("mnuimportdravolin"), [tool] {
        bool filled = false;
        if (!guarded([&] { filled = hasSavedBills(); })) return;
        if (filled) {
            msgBox(QStringLiteral("This is not the blank Database, so Data cannot be imported here. You have "
                                  "to delete all Sale/Purchase/Opening Balances"));
            return;
        }
        tool();
    });
}

} // namespace drav
