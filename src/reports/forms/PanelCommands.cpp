/*
 * Stores lambdas in the shell, the rate form and the named-form registry; no form is created until
 * one of them is called. Most forms open as children of the shell, while the name update runs
 * modally and the item list stands on its own. The shell is captured by reference, so it must
 * outlive the commands and openers set here.
 */
#include "reports/forms/PanelCommands.h"

#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/formstate/NamedForms.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "core/wiring/Shell.h"
#include "hospital/forms/PanelDiscountForms.h"
#include "hospital/forms/PanelRateForm.h"
#include "hospital/forms/PatientNameUpdateForm.h"
#include "reports/forms/PanelRegisterForms.h"
#include "reports/registers/PanelRegisters.h"
#include "ui/HospConnect.h"
#include "ui/dialogs/ManagerGate.h"

namespace drav {

void registerPanelCommands(Shell &window)
{
    PanelRateForm::setRateListPrinter([](int kind, const QList<PanelRateRow> &rows, const QString &group,
                                         const QString &panel, const QStringList &widths) {
        // value() yields an empty string past the end, so a list of fewer than four widths is
        // accepted here.
        RateListWidths w{widths.value(0), widths.value(1), widths.value(2), widths.value(3)};
        RegisterReport rep = panelRateListReport(rows, group, panel, w);
        showNotices(sendRegisterReport(kind, rep));
    });
    window.setCommand(QStringLiteral("mnupanelitemrate"), [&window] { window.showChild(new PanelRateForm); });
    window.setCommand(QStringLiteral("mnupanelbillregister"),
                      [&window] { window.showChild(new PanelRegisterForm); });
    window.setCommand(QStringLiteral("mnupats"), [&window] { window.showChild(new PatientRegisterForm); });
    window.setCommand(QStringLiteral("mnuupdateHospitalName"), [] {
        // The manager check comes first: when it fails, the hospital connection is not tried.
        if (!chkManagerShowing() || !connectHospDb()) return;
        PatientNameUpdateForm form;
        showModal(&form);
    });
    setNamedFormOpener(QStringLiteral("frmmanagerservice"), [&window](const QVariantMap &) {
        window.showChild(new PanelRateForm);
        return QVariantMap();
    });
    setNamedFormOpener(QStringLiteral("frmitemlist"), [](const QVariantMap &) {
        auto *list = new ItemListForm;
        // The list has no parent, so this attribute is what frees it on closing.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
        return QVariantMap();
    });
}

} // namespace drav
