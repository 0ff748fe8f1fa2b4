/*
 * Ties menu keys to functions that build a voucher window and hand it to the shell, and gives
 * other code one function that opens a stored voucher by number, choosing the form from its stored
 * type code.
 */
#include "accounts/forms/VoucherCommands.h"

#include "accounts/forms/AdjustmentWindows.h"
#include "accounts/forms/CashBankVoucherForm.h"
#include "accounts/forms/DrCrNoteForm.h"
#include "accounts/forms/JournalVoucherForm.h"
#include "core/numbering/TxCode.h"
#include "core/wiring/Shell.h"

#include <QPointer>

namespace drav {

void registerVoucherCommands(Shell &window)
{
    // A new instance each time.
    window.setCommand(QStringLiteral("mnuvouchers"), [&window] { window.showChild(new JournalVoucherForm); });
    window.setCommand(QStringLiteral("mnucash"),
                      [&window] { window.showChild(new CashBankVoucherForm(false)); });
    window.setCommand(QStringLiteral("mnubank"),
                      [&window] { window.showChild(new CashBankVoucherForm(true)); });
    window.setCommand(QStringLiteral("mnuAdjustments"), [&window] {
        // A null result shows nothing.
        if (AdjustmentsWindow *w = openAdjustments()) window.showChild(w);
    });
    window.setCommand(QStringLiteral("mnuVocherError"),
                      [&window] { window.showChild(new VoucherErrorWindow); });
    // The raw shell pointer is used only after the frame check: QPointer turns null once the frame
    // is destroyed, so a later call returns early.
    setVoucherOpener([shell = &window, frame = QPointer<QWidget>(window.frame())](const QString &vno) {
        if (!frame) return;
        // Each kind of voucher opens in its own form.
        const QString tc = storedVoucherTc(vno);
        if (isTxCode(tc,
                     {TxCode::CashReceipt, TxCode::CashPayment, TxCode::BankReceipt, TxCode::BankPayment})) {
            // A code beginning with B passes true, as the mnubank command does; the rest pass
            // false, like mnucash.
            auto *form = new CashBankVoucherForm(tc.startsWith(QLatin1Char('B')));
            shell->showChild(form);
            form->openSaved(vno);
            return;
        }
        // An empty optional equals neither code, so `*code` is read only when it holds one.
        if (const std::optional<TxCode> code = txCodeOf(tc);
            code == TxCode::CreditNote || code == TxCode::DebitNote) {
            auto *form = new DrCrNoteForm(*code);
            form->setFromLedger(true);
            shell->showChild(form);
            form->loadSaved(noteNumberOf(vno));
            return;
        }
        // Every other type code, unrecognised ones included, ends up here.
        auto *form = new JournalVoucherForm;
        shell->showChild(form);
        form->openSaved(vno);
    });
}

} // namespace drav
