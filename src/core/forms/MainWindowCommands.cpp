/*
 * Binds menu items to what they do and puts guards in front of the riskier tools. bindCommands()
 * covers the items whose forms are known here; the register functions let other areas attach a
 * tool behind a password prompt, two confirmations or a check for saved bills. A small table
 * decides how the password prompt behaves for each command, and passMaintenancePrompt() applies
 * it.
 */
#include "core/forms/MainWindow.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/forms/MenuRightsForm.h"
#include "core/forms/MenuTree.h"
#include "core/forms/QueryAnalyzerForm.h"
#include "core/forms/SecurityRightsForm.h"
#include "core/forms/SettingsForm.h"
#include "core/forms/SmallForms.h"
#include "core/forms/UsersForm.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Maintenance.h"
#include "ui/Guarded.h"
#include "ui/dialogs/WaitForms.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

namespace drav {

namespace {

struct MaintenanceCommand {
    const char *name;
    bool challenge;
    bool managerGate; // asked here; menu items are gated by the menu
};
// Names are compared whole apart from case, so the blank at the end of "Change Item code length in
// BillTr " is part of the key. A caller must pass it too, or the command counts as unknown.
const MaintenanceCommand kMaintenanceCommands[] = {
    {"mnuclosingYear", false, false},
    {"mnuexpdata", false, false},
    {"Change Item code and length", false, true},
    {"Change Item code length in BillTr ", false, true},
    {"Update MRP For Tax", true, false},
    {"Import Medicines from Ze-Zeror", true, false},
    {"F12", true, false},
};

// Returns a pointer into the static table, valid for the whole run, or null for a command that is
// not listed.
const MaintenanceCommand *maintenanceCommand(const QString &command)
{
    for (const MaintenanceCommand &c : kMaintenanceCommands)
        if (command.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

} // namespace

// Needs m_items to be filled already. Disabling comes first because setCommand() enables an item
// again; in the other order the items bound here would end up disabled. Submenus and separators
// are left alone.
void MainWindow::bindCommands()
{
    // Commands whose forms are not built yet stay in the tree, disabled, until their area registers them.
    for (QAction *a : m_items)
        if (!a->menu() && !a->isSeparator()) a->setEnabled(false);

    // Goes through close(), so leaving by the menu gets the same farewell dialog as the close box.
    setCommand(QStringLiteral("mnuexit"), [this] { close(); });
    setCommand(QStringLiteral("mnucascade"), [this] { cascade(); });
    setCommand(QStringLiteral("mnuth"), [this] { tile(true); });
    setCommand(QStringLiteral("mnutv"), [this] { tile(false); });
    setCommand(QStringLiteral("mnuabout"), [this] {
        AboutForm about(this);
        showModal(&about);
    });
    setCommand(QStringLiteral("mnuusermaster"), [this] {
        UsersForm users(this);
        showModal(&users);
    });
    setCommand(QStringLiteral("mnuuserrihgt"), [this] {
        // Only one rights window is kept. An open one is brought forward; its parent is the
        // QMdiSubWindow that wraps the form, and that is what the MDI area can activate.
        if (QWidget *open = sharedChild(QStringLiteral("Frmright"))) {
            m_mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(open->parentWidget()));
            return;
        }
        showChild(new MenuRightsForm(this), QStringLiteral("Frmright"));
    });
    setCommand(QStringLiteral("mnuuseractions"), [this] {
        SecurityRightsForm rights(this);
        showModal(&rights);
    });
    // Every user changes his own password here too, not only from the start page's link.
    setCommand(QStringLiteral("mnuchangepassword"), [this] {
        ChangePasswordForm change(this);
        showModal(&change);
    });
    setCommand(QStringLiteral("mnnuerrorlog"), [] {
        const QFileInfo log(app().errLogPath);
        // A missing log and an empty one mean the same to the user, so neither is opened.
        if (!log.exists() || log.size() == 0) {
            msgBox(QStringLiteral("No error has been logged."));
            return;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(log.absoluteFilePath())))
            msgBox(QStringLiteral("No program is set up to show text files. The error log is ") +
                   log.absoluteFilePath());
    });
    setCommand(QStringLiteral("mnuindex"), [this] {
        // The work takes a while: a "Working...." window says which step runs.
        MsgForm working(QString(), QString(), this);
        // Modality has to be set before show(), as it has no effect on a window that is already
        // visible.
        working.setWindowModality(Qt::ApplicationModal);
        working.show();
        try {
            createIndexes(mainConn(), [&working](const QString &step) {
                working.line(1)->setText(step);
                // The indexing runs in this thread, so the window repaints only when events are
                // processed here. User input is held back, so no click can start another command
                // in the middle of the work.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const AppError &e) {
            working.close();
            msgBox(e.message(), MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
        msgBox(QStringLiteral("Indexing completed."));
    });
    setCommand(QStringLiteral("mnuQuryAnalyser"), [this] { toggleQueryAnalysis(*this); });
    registerSettingsCommands(*this);
}

// "F12" gives true and "mnuexpdata" false. A name missing from the table gives true, so a misspelt
// one ends in the stricter mode.
bool maintenanceAsksChallenge(const QString &command)
{
    const MaintenanceCommand *c = maintenanceCommand(command);
    return !c || c->challenge;
}

bool passMaintenancePrompt(const QString &command, QWidget *parent)
{
    const MaintenanceCommand *c = maintenanceCommand(command);
    // The manager check comes before the prompt, so a refused user does not see it. Commands
    // without the flag, and unlisted ones, go straight to the prompt.
    if (c && c->managerGate && !chkManager(true)) return false;
    MaintenancePrompt prompt(maintenanceAsksChallenge(command), parent);
    showModal(&prompt);
    return prompt.allowrun;
}

// The tools behind the maintenance password register their form here; the prompt comes first.
void registerMaintenanceTool(MainWindow &window, const QString &name, std::function<void()> tool)
{
    // The lambda holds its own copies of the name and the tool, but only a pointer to the window,
    // which must therefore outlive the command.
    window.setCommand(name, [parent = &window, name, tool] {
        if (passMaintenancePrompt(name, parent)) tool();
    });
}

// Both questions must be answered Yes, and a No to the first ends it without asking the second.
// The tool has no password prompt here.
void registerRunningCounterTool(MainWindow &window, std::function<void()> tool)
{
    window.setCommand(QStringLiteral("mnuSetRunningCounter"), [tool] {
        const auto ask = [](const QString &text) {
            return msgBox(text, MsgButtons::YesNo, MsgIcon::Question) == Answer::Yes;
        };
        if (!ask(QStringLiteral(
                "Are You Authorized to Use This Option? This Can Change the Setting of Software. "
                "Do You want to Proceed?")))
            return;
        if (ask(QStringLiteral(" Are You Sure to Proceed?"))) tool();
    });
}

void registerImportTool(MainWindow &window, std::function<void()> tool)
{
    window.setCommand(QStringLiteral("mnuimportdravolin"), [tool] {
        bool filled = false;
        // The result of guarded() is tested before filled is. A failed check leaves filled at
        // false, which would otherwise pass for a database without bills and let the import start.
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
