/*
 * Ties the company list and the import tool to the shell window, and makes a user with a
 * carried-over password replace it after log-on. Choosing a company only writes the connection
 * file, while the running session keeps the connection it has. The commands capture the shell by
 * reference, so it must outlive them.
 */
#include "admin/forms/CompanyCommands.h"

#include "admin/forms/CompanyListForm.h"
#include "admin/forms/MaintenanceGate.h"
#include "admin/forms/OlderImportForm.h"
#include "admin/forms/SmallForms.h"
#include "admin/olderimport/OlderImport.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/ConnectionFile.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/dialogs/ReauthDialog.h"

namespace drav {

void registerCompanyCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnucompanylist"), [&window] {
        guarded([&window] {
            // The order matters: the password is asked for only after the manager check has
            // passed.
            if (!chkManagerShowing() ||
                !reauthenticate(*app().conn, QStringLiteral("Company List"), window.frame()))
                return;
            CompanyListForm list(appFolder(), window.frame());
            showModal(&list);
            if (!list.chosen()) return;
            const CompanyRow &row = *list.chosen();
            // Falls back from the name to the remembered word and, in the question below, to the
            // code. A row with a blank name, the word "Mill" and the code "3" is announced as
            // "Mill".
            const QString name = row.name.trimmed().isEmpty() ? row.myWord.trimmed() : row.name.trimmed();
            // The open windows work on the database they were opened with: the company opens at the next
            // start.
            if (msgBox(
                    QStringLiteral("The program will open the company %1 at its next start.\r\nDo you want "
                                   "to continue?")
                        .arg(name.isEmpty() ? row.code : name),
                    MsgButtons::YesNo, Answer::Yes, MsgIcon::Question) != Answer::Yes)
                return;
            // connection() can be dereferenced without a test because the list form sets its
            // choice only for a row that yields one.
            writeConnectionFile(connectionFilePath(), *row.connection());
            msgBox(QStringLiteral("Close the program and start it again to work on the company."));
        });
    });
    registerImportTool(window, [&window] {
        guarded([&window] {
            if (!chkManagerShowing() ||
                !reauthenticate(*app().conn, QStringLiteral("Import from other access database"),
                                window.frame()))
                return;
            window.showChild(new OlderImportForm(*app().conn));
        });
    });
}

bool askImportedUserPassword()
{
    bool due = false;
    if (!guarded([&due] { due = passwordResetDue(*app().conn, app().userName); }) || !due) return true;
    msgBox(QStringLiteral("Your password was taken over from an older database. Choose a new password before "
                          "you go on; Cancel ends the program."));
    ChangePasswordForm change;
    if (showModal(&change) != QDialog::Accepted) return false;
    // Cleared only after the dialog was accepted, so a user who cancels is asked again at the next
    // log-on.
    guarded([] { clearPasswordReset(*app().conn, app().userName); });
    return true;
}

} // namespace drav
