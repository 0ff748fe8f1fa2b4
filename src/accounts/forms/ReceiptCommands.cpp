/*
 * Ties menu command names to the receipt forms: running a command builds its form and hands it to
 * the shell through showChild().
 */
#include "accounts/forms/ReceiptCommands.h"

#include "accounts/forms/ReceiptBalanceForm.h"
#include "accounts/forms/ReceiptBillsForm.h"
#include "accounts/forms/ReceiptCollectionForm.h"
#include "accounts/forms/ReceiptReportForms.h"
#include "core/wiring/Shell.h"

namespace drav {

// The handlers keep a reference to the window, so it must outlive them. The forms are created
// without a parent, and two of them receive a TxCode at construction.
void registerReceiptCommands(Shell &window)
{
    // A new instance each time.
    window.setCommand(QStringLiteral("mnupayment"), [&window] { window.showChild(new ReceiptBillsForm); });
    window.setCommand(QStringLiteral("mnupaycollection"),
                      [&window] { window.showChild(new ReceiptCollectionForm); });
    window.setCommand(QStringLiteral("mnubalpayment"),
                      [&window] { window.showChild(new ReceiptBalanceForm(TxCode::BalancePayment)); });
    window.setCommand(QStringLiteral("mnubillreport"),
                      [&window] { window.showChild(new CreditBalanceReportForm(TxCode::Sale)); });
    window.setCommand(QStringLiteral("mnuBalPayRpt"),
                      [&window] { window.showChild(new BalancePaymentReportForm); });
}

} // namespace drav
