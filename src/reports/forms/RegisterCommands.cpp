/*
 * Ties menu command names to functions that build a register or report window and hand it to the
 * shell. The windows are built when a command runs, not when it is set, and nothing here keeps a
 * pointer to them. Commands that share a form differ in the kind or code given to its constructor.
 */
#include "reports/forms/RegisterCommands.h"

#include "core/Prompt.h"
#include "core/rights/Rights.h"
#include "core/wiring/Shell.h"
#include "reports/forms/ConfigRegisterForm.h"
#include "reports/forms/OlderRegisterForm.h"
#include "reports/forms/RegisterForm.h"
#include "reports/forms/SaleAnalysisForms.h"
#include "reports/forms/ScheduleH1Forms.h"
#include "reports/forms/TxRegisterForm.h"

namespace drav {

// The functions hold the shell by reference, so it must live as long as a command can run.
void registerRegisterCommands(Shell &window)
{
    window.setCommand(QStringLiteral("mnusaleregister"),
                      [&window] { window.showChild(new RegisterForm(RegisterFormKind::Sale)); });
    window.setCommand(QStringLiteral("mnutaxreg"),
                      [&window] { window.showChild(new RegisterForm(RegisterFormKind::Tax)); });
    window.setCommand(QStringLiteral("mnupurchaseregister1"),
                      [&window] { window.showChild(new RegisterForm(RegisterFormKind::Purchase)); });
    window.setCommand(QStringLiteral("mensalregister"),
                      [&window] { window.showChild(new TxRegisterForm(QStringLiteral("SA"))); });
    window.setCommand(QStringLiteral("mnupurchaseregister"),
                      [&window] { window.showChild(new TxRegisterForm(QStringLiteral("PU"))); });
    window.setCommand(QStringLiteral("mnuh1"), [&window] {
        // Marking drugs is a master's work: the right is asked here and again at Save.
        if (!mayMarkH1()) {
            // The refusal comes before the form is built, and the right is read at the moment of
            // the command, not when it was registered.
            msgBox(menuRightRefusal(), MsgButtons::Ok);
            return;
        }
        window.showChild(new ScheduleH1Form);
    });
    window.setCommand(QStringLiteral("mnuh1rpt"), [&window] { window.showChild(new H1ReportForm); });
    window.setCommand(QStringLiteral("mnuSaleReport"), [&window] { window.showChild(new SaleReportForm); });
    window.setCommand(QStringLiteral("mnusaleregtaxw"), [&window] { window.showChild(new TaxBreakupForm); });
    window.setCommand(QStringLiteral("mnuConcessionReport"),
                      [&window] { window.showChild(new ConcessionRegisterForm); });
    const std::pair<const char *, OlderRegisterKind> older[] = {
        {"mnuoldsalelines", OlderRegisterKind::SaleLines},
        {"mnuoldsaleitemparty", OlderRegisterKind::ItemParty},
        {"mnuoldsaleitem", OlderRegisterKind::ItemWise},
        {"mnuoldchallan", OlderRegisterKind::ChallanPartyItem}};
    // The kind is copied into the function because the table is local and gone when the command
    // runs; the name is needed just during the loop.
    for (const auto &[name, kind] : older)
        window.setCommand(QString::fromLatin1(name),
                          [&window, kind = kind] { window.showChild(new OlderRegisterForm(kind)); });
    window.setCommand(QStringLiteral("mnusregconfig"), [&window] {
        window.showChild(new ConfigRegisterForm(TxCode::Sale, QStringLiteral("Sale Register")));
    });
}

} // namespace drav
