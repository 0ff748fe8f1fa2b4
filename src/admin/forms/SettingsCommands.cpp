#include "admin/forms/SettingsCommands.h"

#include "admin/forms/BillHistoryForms.h"
#include "admin/forms/MailForms.h"
#include "admin/forms/SettingsFileForms.h"
#include "admin/forms/SettingsHubForm.h"
#include "admin/forms/SettingsSmallForms.h"
#include "core/Utility.h"
#include "core/forms/MainWindow.h"
#include "core/settings/MandatoryFields.h"
#include "ui/Guarded.h"

#include <QApplication>
#include <QWidget>

namespace drav {

namespace {

QString textOf(const QObject *o, const char *name)
{
    return o->property(name).toString();
}

} // namespace

bool openStandInForm(QObject *standIn)
{
    const QString name = standIn->objectName();
    QWidget *opener = QApplication::activeWindow();
    if (name == QLatin1String("frmbillsset")) {
        // The sale and issue forms ask for a manager before the hub opens; the purchase form hands its codes.
        const QStringList codes = standIn->property("tunvars").toStringList();
        openSettingsHub(opener, codes.isEmpty(), codes);
        return true;
    }
    if (name == QLatin1String("frmmanadatoryfeild")) {
        const QString tc = textOf(standIn, "tc");
        const QString kind = textOf(standIn, "typeofsale");
        bool panel = false;
        if (!guarded([&] { panel = isPanelMandatory(tc, kind); })) return true;
        MandatoryFieldsForm form(tc, kind, panel, opener);
        drav::showModal(&form);
        return true;
    }
    if (name == QLatin1String("frmpreviousbillhistory")) {
        if (!textOf(standIn, "billno").trimmed().isEmpty())
            openBillVersions(textOf(standIn, "billno"), textOf(standIn, "tc"), opener);
        return true;
    }
    return false;
}

int StandInForms::showModal(QObject *form)
{
    if (form && !form->isWidgetType() && openStandInForm(form)) return 1;
    return m_inner->showModal(form);
}

void registerSettingsToolCommands(MainWindow &window)
{
    window.setCommand(QStringLiteral("mnubillhistreport"),
                      [&window] { window.showChild(new HistoryReportForm); });
    registerRunningCounterTool(window, [&window] { window.showChild(new RunningCounterForm); });
    window.setCommand(QStringLiteral("mnuChangeCurrentDate"), [&window] {
        CurrentDateForm form(&window);
        showModal(&form);
    });
    registerMaintenanceTool(window, QStringLiteral("mnuMasterSettings"), [&window] {
        EditLockForm form(&window);
        showModal(&form);
    });
    window.setCommand(QStringLiteral("mnuexpsettings"), [] { exportSystemSettings(); });
    registerMaintenanceTool(window, QStringLiteral("mnuimpsettings"), [&window] {
        ImportSettingsForm form(&window);
        showModal(&form);
    });
    window.setCommand(QStringLiteral("mnumailsettings"), [&window] {
        MailSettingsForm form({}, &window);
        showModal(&form);
    });
}

} // namespace drav
