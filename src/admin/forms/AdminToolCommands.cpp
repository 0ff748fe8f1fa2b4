#include "admin/forms/AdminToolCommands.h"

#include "admin/forms/BillComparisonForm.h"
#include "admin/forms/CloseDataForm.h"
#include "admin/forms/CodeChangeForms.h"
#include "admin/forms/DataCorrectionForms.h"
#include "admin/forms/DataTransferForm.h"
#include "admin/forms/DosConversionForm.h"
#include "admin/forms/ErrorDetailDialog.h"
#include "admin/forms/ExcelImportForm.h"
#include "admin/forms/LineRepairForms.h"
#include "admin/forms/MaintenanceGate.h"
#include "admin/forms/MaintenanceHubForm.h"
#include "admin/forms/RenumberBillForm.h"
#include "admin/forms/RunCommandForm.h"
#include "admin/forms/SettingsDialogs.h"
#include "admin/forms/TableBrowserForm.h"
#include "admin/forms/TextFileImportForm.h"
#include "admin/forms/UpdateCancelStatusForm.h"
#include "admin/forms/YearClosingForm.h"
#include "billing/forms/RunningBillForm.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/formstate/NamedForms.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "reports/forms/PanelRegisterForms.h"
#include "ui/Guarded.h"
#include "ui/HospConnect.h"
#include "ui/QtPrompt.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/dialogs/ReauthDialog.h"
#include "ui/dialogs/SingleWindow.h"

#include <QPointer>

namespace drav {

namespace {

// "Miscelleneous Options": one shared board, for managers only; the windows it opens are reached by name.
void registerMaintenanceHub(Shell &window)
{
    window.setCommand(QStringLiteral("mnumiscl"), [&window] {
        if (!chkManagerShowing()) return;
        if (QWidget *open = window.sharedChild(QStringLiteral("frmmiscleneous"))) {
            open->activateWindow();
            open->setFocus();
            return;
        }
        window.showChild(new MaintenanceHubForm(*app().conn, [&window] { window.frame()->close(); }),
                         QStringLiteral("frmmiscleneous"));
    });
    setNamedFormOpener(QStringLiteral("frmRemoveTransactionItem"), [&window](const QVariantMap &) {
        guarded([&window] { window.showChild(new RemoveTransactionItemForm(*app().conn)); });
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmupdateGrossTotalinBill"), [&window](const QVariantMap &) {
        window.showChild(new GrossTotalForm(*app().conn));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmchnbill"), [&window](const QVariantMap &) {
        if (QWidget *open = window.sharedChild(QStringLiteral("frmchnbill")))
            open->setFocus();
        else
            window.showChild(new RenumberBillForm(*app().conn), QStringLiteral("frmchnbill"));
        return QVariantMap();
    });
    // The code tools change what every open window shows: the staff close them first.
    const auto codeTool = [&window](QWidget *form) {
        msgBox(QStringLiteral("Please close all the windows in this package and then proceed "));
        window.showChild(form);
    };
    setNamedFormOpener(QStringLiteral("frmChangeICodeLen"), [codeTool](const QVariantMap &) {
        codeTool(new ItemCodeLengthForm(*app().conn));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmchnicode"), [codeTool](const QVariantMap &) {
        codeTool(new CodeChangeForm(*app().conn, CodeChangeForm::Kind::Item));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("chnacode"), [codeTool](const QVariantMap &) {
        codeTool(new CodeChangeForm(*app().conn, CodeChangeForm::Kind::Ledger));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmupdatemrp"), [&window](const QVariantMap &) {
        if (QWidget *open = window.sharedChild(QStringLiteral("frmupdatemrp")))
            open->setFocus();
        else
            window.showChild(new PriceTaxForm(*app().conn), QStringLiteral("frmupdatemrp"));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmimportStore"), [&window](const QVariantMap &) {
        window.showChild(new StoreGroupsForm);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmnamecheck"), [&window](const QVariantMap &) {
        window.showChild(new OddCodesForm(*app().conn));
        return QVariantMap();
    });
    // The vendor directory is the report menu's own window.
    setNamedFormOpener(QStringLiteral("frmvendortelephoneDirectory"), [&window](const QVariantMap &) {
        window.runCommand(QStringLiteral("mnuvenderlist"));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmpanelreport"), [&window](const QVariantMap &) {
        window.showChild(new PanelRegisterForm);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmRegionalSettings"), [&window](const QVariantMap &) {
        RegionalSettingsForm form(window.frame());
        showModal(&form);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmaddrunningbillitem"), [](const QVariantMap &) {
        guarded([] { openRunningBillForm(); });
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmupdatebillcancel"), [&window](const QVariantMap &) {
        window.showChild(new UpdateCancelStatusForm);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmexcellink"), [&window](const QVariantMap &) {
        window.showChild(new ExcelImportForm(*app().conn, ExcelImportTarget::items()));
        return QVariantMap();
    });
    // Only the two masters the hub names; any other table name is refused.
    setNamedFormOpener(QStringLiteral("frmexceligroup"), [&window](const QVariantMap &in) {
        const QString table = in.value(QStringLiteral("tabname")).toString();
        if (table == QLatin1String("Igroup") || table == QLatin1String("dravMakeMaster"))
            window.showChild(new ExcelImportForm(*app().conn, ExcelImportTarget::master(table)));
        return QVariantMap();
    });
    // A new instance each time, modeless; the hub's door has had the manager log in again.
    setNamedFormOpener(QStringLiteral("frmclosedata"), [&window](const QVariantMap &) {
        guarded([&window] { window.showChild(new CloseDataForm(*app().conn)); });
        return QVariantMap();
    });
    // Reached by its form name only: the menu item of the conversion does nothing. It empties the item
    // master, so managers alone.
    setNamedFormOpener(QStringLiteral("frmconvertdos"), [&window](const QVariantMap &) {
        if (chkManagerShowing()) window.showChild(new DosConversionForm(*app().conn));
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmCovertTextfile"), [&window](const QVariantMap &in) {
        auto *form = new TextFileImportForm(*app().conn, in.value(QStringLiteral("fnametoopen")).toString());
        window.showChild(form);
        // A file named by the caller is converted now, with the window on the screen.
        const QPointer<TextFileImportForm> shown(form);
        if (!form->fnametoopen.trimmed().isEmpty())
            guarded([&shown] {
                if (shown) shown->convert();
            });
        return QVariantMap();
    });
}

} // namespace

void registerAdminToolCommands(Shell &window)
{
    // A new instance each time, shown modeless.
    window.setCommand(QStringLiteral("frmupdatecancelbill"),
                      [&window] { window.showChild(new UpdateCancelStatusForm); });
    window.setCommand(QStringLiteral("mnudravzubill"),
                      [&window] { window.showChild(new BillComparisonForm); });
    // Errors on screen show the statements run last and offer their upload.
    QtPrompt::setErrorDetailHandler(&showErrorDetailDialog);
    // One shared instance: the key again brings the open one to the front; the menu lets managers only in.
    window.setCommand(QStringLiteral("mnuruncommand"), [&window] {
        guarded([&window] {
            showChildOnce(window, QStringLiteral("runcmd"), [] { return new RunCommandForm(*app().conn); });
        });
    });
    // A new table browser each time; the menu lets managers only in.
    window.setCommand(QStringLiteral("mnuTable"), [&window] {
        guarded([&window] { window.showChild(new TableBrowserForm(*app().conn)); });
    });
    registerMaintenanceHub(window);
    window.setCommand(QStringLiteral("mnupatientbillreport"), [&window] {
        if (!chkManagerShowing() || !connectHospDb()) return;
        if (QWidget *open = window.sharedChild(QStringLiteral("frmpatientbalance"))) {
            open->setFocus();
            return;
        }
        window.showChild(new PatientCodeForm(*app().conn, hospConn()), QStringLiteral("frmpatientbalance"));
    });
    // The table copy both ways: the menu lets managers only in, and the manager logs in again.
    const auto transfer = [&window](TableCopy::Direction direction, const QString &tool) {
        guarded([&window, direction, tool] {
            if (!reauthenticate(*app().conn, tool, window.frame())) return;
            DataTransferForm form(*app().conn, direction, window.frame());
            showModal(&form);
        });
    };
    window.setCommand(QStringLiteral("mnudatatransfer"), [transfer] {
        transfer(TableCopy::Direction::Export, QStringLiteral("Data Transfer"));
    });
    window.setCommand(QStringLiteral("mnuimportdata"),
                      [transfer] { transfer(TableCopy::Direction::Import, QStringLiteral("Import Data")); });
    // "&Export Data": the same export, behind the maintenance code of the day.
    registerMaintenanceTool(window, QStringLiteral("mnuexpdata"), [&window] {
        guarded([&window] {
            DataTransferForm form(*app().conn, TableCopy::Direction::Export, window.frame());
            form.setWindowTitle(QStringLiteral("Export Data"));
            showModal(&form);
        });
    });
    // The year closing: the menu lets managers only in, and the manager logs in again.
    window.setCommand(QStringLiteral("mnuclosingYear"), [&window] {
        guarded([&window] {
            if (!chkManagerShowing() ||
                !reauthenticate(*app().conn, QStringLiteral("Closing Year"), window.frame()))
                return;
            YearClosingForm form(*app().conn, window.frame());
            showModal(&form);
        });
    });
}

} // namespace drav
