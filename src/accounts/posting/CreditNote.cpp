#include "accounts/posting/CreditNote.h"

#include "accounts/posting/VoucherPosting.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/VoucherCode.h"

namespace drav {

QString newClientCode(QString &number, const QString &creditLedger, double amount, const QString &refNo,
                      const QDate &date, const QString &debitLedger, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    lockSeries(c, QStringLiteral("creditnote"));
    QString noteNo = number.trimmed();
    if (noteNo.isEmpty()) {
        // Credit notes are posted as CN: the series continues from those, "C" and digits only.
        SqlResult q = c.run(QStringLiteral(
            "SELECT MAX(billno) FROM accounts WHERE tc = 'CN' AND billno >= 'C0' AND billno < 'C:'"));
        const QString highest = q.next() ? rtrim(toText(q.value(0))) : QString();
        noteNo = highest.isEmpty() ? QStringLiteral("C0001") : nextCode(highest);
    }
    QDate vdate = date;
    const QString vcode = newVoucherCode(QStringLiteral("CN"), vdate, &c, false);
    VoucherLines lines;
    for (const auto &[ledger, side] :
         {std::pair{creditLedger, QStringLiteral("C")}, std::pair{debitLedger, QStringLiteral("D")}}) {
        Voucher v;
        v.acode = ledger;
        v.drCr = side;
        v.amt = amount;
        v.billNo = noteNo;
        v.refNo = refNo;
        v.tc = QStringLiteral("CN");
        v.voucherDate = isoDateTime(QDateTime(vdate, QTime(0, 0)));
        v.voucherCode = vcode;
        lines << v;
    }
    postVoucher(lines, {}, noteNo, QStringLiteral("CN"), QStringLiteral("CLIENT"), &c);
    tx.commit();
    number = noteNo;
    return noteNo;
}

} // namespace drav
