/*
 * Connects the settings windows to two kinds of caller: forms that ask for a window by name and
 * commands of the main window. A named opener reads its input from a QVariantMap and returns an
 * empty map, so the caller gets no result back. Dialogs built here live on the stack until
 * showModal returns, while the child windows are allocated with new because they outlast the
 * command.
 */
#include "admin/forms/SettingsCommands.h"

#include "admin/forms/BillHistoryForms.h"
#include "admin/forms/MailForms.h"
#include "admin/forms/MaintenanceGate.h"
#include "admin/forms/SettingsFileForms.h"
#include "admin/forms/SettingsForm.h"
#include "admin/forms/SettingsHubForm.h"
#include "admin/forms/SettingsSmallForms.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/formstate/NamedForms.h"
#include "core/settings/MandatoryFields.h"
#include "core/wiring/Shell.h"
#include "reports/outputs/ReportSupport.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QWidget>

namespace drav {

void installSettingsForms()
{
    // The settings grid's "Export": the settings table to its file (managers only, as the export checks).
    SettingsForm::setExporter([] {
        // The message text is built from the export's return value, so an export that throws shows
        // its failure and no "Data exported to".
        guarded(
            [] { msgBox(QStringLiteral("Data exported to ") + exportTableXml(QStringLiteral("systun"))); });
    });
    // The sale and issue forms ask for a manager before the hub opens; the purchase form hands its codes.
    setNamedFormOpener(QStringLiteral("frmbillsset"), [](const QVariantMap &in) {
        // A map without "tunvars" gives an empty list and makes the second argument true; a list
        // of two codes makes it false and passes both on.
        const QStringList codes = in.value(QStringLiteral("tunvars")).toStringList();
        openSettingsHub(QApplication::activeWindow(), codes.isEmpty(), codes);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmmanadatoryfeild"), [](const QVariantMap &in) {
        const QString tc = in.value(QStringLiteral("tc")).toString();
        const QString kind = in.value(QStringLiteral("typeofsale")).toString();
        bool panel = false;
        // The flag is read before the window is built, so a failed read ends here with the failure
        // shown and no window.
        if (!guarded([&] { panel = isPanelMandatory(tc, kind); })) return QVariantMap();
        MandatoryFieldsForm form(tc, kind, panel, QApplication::activeWindow());
        showModal(&form);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmpreviousbillhistory"), [](const QVariantMap &in) {
        const QString billNo = in.value(QStringLiteral("billno")).toString();
        // A blank bill number opens nothing; the trimming serves this test alone, and the number
        // is passed on as received.
        if (!billNo.trimmed().isEmpty())
            openBillVersions(billNo, in.value(QStringLiteral("tc")).toString(), QApplication::activeWindow());
        return QVariantMap();
    });
}

void registerSettingsToolCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnubillhistreport"),
                      [&window] { window.showChild(new HistoryReportForm); });
    registerRunningCounterTool(window, [&window] { window.showChild(new RunningCounterForm); });
    window.setCommand(QStringLiteral("mnuChangeCurrentDate"), [&window] {
        CurrentDateForm form(window.frame());
        showModal(&form);
    });
    registerMaintenanceTool(window, QStringLiteral("mnuMasterSettings"), [&window] {
        EditLockForm form(window.frame());
        showModal(&form);
    });
    window.setCommand(QStringLiteral("mnuexpsettings"), [] { exportSystemSettings(); });
    registerMaintenanceTool(window, QStringLiteral("mnuimpsettings"), [&window] {
        ImportSettingsForm form(window.frame());
        showModal(&form);
    });
    window.setCommand(QStringLiteral("mnumailsettings"), [&window] {
        MailSettingsForm form({}, window.frame());
        showModal(&form);
    });
}

} // namespace drav
