#include "admin/forms/AdminToolCommands.h"

#include "admin/forms/BillComparisonForm.h"
#include "admin/forms/DataTransferForm.h"
#include "admin/forms/ErrorDetailDialog.h"
#include "admin/forms/RunCommandForm.h"
#include "admin/forms/TableBrowserForm.h"
#include "admin/forms/UpdateCancelStatusForm.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/forms/MainWindow.h"
#include "ui/Guarded.h"
#include "ui/QtPrompt.h"
#include "ui/dialogs/ReauthDialog.h"

namespace drav {

void registerAdminToolCommands(MainWindow &window)
{
    // A new instance each time, shown modeless.
    window.setCommand(QStringLiteral("frmupdatecancelbill"),
                      [&window] { window.showChild(new UpdateCancelStatusForm); });
    window.setCommand(QStringLiteral("mnudravzubill"),
                      [&window] { window.showChild(new BillComparisonForm); });
    // Errors on screen show the statements run last and offer their upload.
    QtPrompt::setErrorDetailHandler(&showErrorDetailDialog);
    // One shared instance; the menu lets managers only in.
    window.setCommand(QStringLiteral("mnuruncommand"), [&window] {
        guarded([&window] { window.showChild(new RunCommandForm(*app().conn), QStringLiteral("runcmd")); });
    });
    // A new table browser each time; the menu lets managers only in.
    window.setCommand(QStringLiteral("mnuTable"), [&window] {
        guarded([&window] { window.showChild(new TableBrowserForm(*app().conn)); });
    });
    // The table copy both ways: the menu lets managers only in, and the manager logs in again.
    const auto transfer = [&window](TableCopy::Direction direction, const QString &tool) {
        guarded([&window, direction, tool] {
            if (!reauthenticate(*app().conn, tool, &window)) return;
            DataTransferForm form(*app().conn, direction, &window);
            showModal(&form);
        });
    };
    window.setCommand(QStringLiteral("mnudatatransfer"), [transfer] {
        transfer(TableCopy::Direction::Export, QStringLiteral("Data Transfer"));
    });
    window.setCommand(QStringLiteral("mnuimportdata"),
                      [transfer] { transfer(TableCopy::Direction::Import, QStringLiteral("Import Data")); });
}

} // namespace drav
