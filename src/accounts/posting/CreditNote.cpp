/*
 * Saves a credit note as a two-line voucher, numbering it first when the caller gives no number.
 * Locking the series, finding the number, taking a voucher code and posting all run as one step
 * under runSave, within one transaction. Results leave that step through variables declared
 * outside it, and the number is handed back only once the outcome is done.
 */
#include "accounts/posting/CreditNote.h"

#include "accounts/posting/VoucherPosting.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/numbering/VoucherCode.h"

namespace drav {

CreditNoteSave newClientCode(const QString &number, const QString &creditLedger, double amount,
                             const QString &refNo, const QDate &date, const QString &debitLedger,
                             Connection *conn)
{
    Connection &c = connOrMain(conn);
    // Kept outside the save step so that the callback after it can end the transaction too.
    std::optional<Transaction> tx;
    QString noteNo = number.trimmed();
    QList<Notice> told;
    CreditNoteSave out;
    out.outcome = runSave(
        [&] {
            tx.emplace(c);
            // Must come before the highest number is read; otherwise two saves at once could read
            // the same one and both take its successor.
            lockSeries(c, QStringLiteral("creditnote"));
            if (noteNo.isEmpty()) {
                // Credit notes are posted as CN: the series continues from those, "C" and digits only.
                SqlResult q = c.run(QStringLiteral(
                    "SELECT MAX(billno) FROM accounts WHERE tc = 'CN' AND billno >= 'C0' AND billno < 'C:'"));
                // The upper bound works because ':' follows '9' in ASCII, so the second character
                // must be a digit. With no such note MAX gives null, the text is empty and the
                // series starts at C0001.
                const QString highest = q.next() ? rtrim(toText(q.value(0))) : QString();
                noteNo = highest.isEmpty() ? QStringLiteral("C0001") : nextCode(highest);
            }
            const NewVoucherCode vcode = newVoucherCode(TxCode::CreditNote, date, &c, false);
            told = vcode.notices;
            VoucherLines lines;
            // Both lines carry the same amount, number and voucher code and differ only in ledger
            // and side, so the voucher balances.
            for (const auto &[ledger, side] : {std::pair{creditLedger, QStringLiteral("C")},
                                               std::pair{debitLedger, QStringLiteral("D")}}) {
                Voucher v;
                v.acode = ledger;
                v.drCr = side;
                v.amt = amount;
                v.billNo = noteNo;
                v.refNo = refNo;
                v.tc = QStringLiteral("CN");
                // Uses the date returned with the voucher code, not the argument, so code and date
                // belong together.
                v.voucherDate = isoDateTime(QDateTime(vcode.date, QTime(0, 0)));
                v.voucherCode = vcode.code;
                lines << v;
            }
            told << postVoucher(lines, {}, noteNo, QStringLiteral("CN"), QStringLiteral("CLIENT"), &c);
            tx->commit();
            tx.reset();
        },
        [&] { tx.reset(); }, [](const AppError &e) { return e.message(); });
    // The note number may already have been chosen when the save failed; returning here keeps it
    // from the caller.
    if (!out.outcome.done) return out;
    out.number = noteNo;
    out.outcome.notices = told + out.outcome.notices;
    return out;
}

} // namespace drav
