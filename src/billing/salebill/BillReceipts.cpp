/*
 * Numbers and writes the receipt that goes with a sale bill, and finds that receipt again later.
 * The number is drawn first and travels in BillReceipt to the writing step, which passes the
 * payment and its details to addPayments on the caller's connection. Writing and finding are tied
 * by toMinute: the payment date is stored cut to the minute, and the search compares it with the
 * bill's date cut the same way, so changing one side alone would stop older bills from matching.
 */
#include "billing/salebill/BillReceipts.h"

#include "accounts/posting/Payments.h"
#include "billing/savedbills/SaveFailure.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "core/startup/Counters.h"

#include <cmath>

namespace drav {

namespace {

QDateTime toMinute(const QDateTime &dt)
{
    // Drops seconds and milliseconds, so 10:42:37 becomes 10:42:00.
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute()));
}

} // namespace

QString drawReceiptNo(Connection &conn)
{
    const CounterNumber drawn = getNextCounter(conn, QStringLiteral("REC"));
    QString no = drawn.number;
    // A drawn number is refused when blank or when drav_Payment already holds it. The message then
    // quotes the counter's last value in the first case and the clashing number in the second.
    if (no.trimmed().isEmpty() || !isRecAbsent(KeyKind::Text, no, QStringLiteral("RECTNO"),
                                               QStringLiteral("drav_Payment"), {}, &conn)) {
        const AppError failed(
            ErrGeneral, QStringLiteral("SORRY NO NEW RECEIPT NO. CAN BE GENERATED.CURRENT Receipt IS ") +
                            (no.trimmed().isEmpty() ? drawn.lastValue : no) +
                            QStringLiteral(" PLEASE CONSULT YOUR SYSTEM ADMINISTRATOR IMMEDIATELY. "
                                           "Receipt is not saved."));
        // Shown as the save's failure, after the counter's own word on the number.
        throw Refusal{failureText(failed), MsgIcon::None, drawn.notices};
    }
    return no;
}

QList<Notice> writeBillReceipt(const SaleBillDraft &bill, const BillReceipt &receipt, Connection &conn)
{
    const QDateTime minute = toMinute(bill.date);
    BillPayment p;
    p.billno = bill.billNo.trimmed();
    p.amount = receipt.amount;
    p.patno = bill.regNo;
    p.patname = bill.patientName;
    if (receipt.withPatientCode) p.patientCode = bill.counterPatientCode;
    p.rectno = receipt.number;
    p.payDate = minute;
    p.tc = txCodeText(bill.tc);
    ReceiptDetails r;
    r.date = minute;
    r.rectno = receipt.number;
    r.amount = receipt.amount;
    r.paymode = receipt.modeLetter;
    r.ptype = QStringLiteral("PA");
    r.creditLedger = bill.partyCode;
    r.debitLedger = receipt.debitLedger;
    r.chqdt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    r.payer = bill.patientName;
    // Tendered equals the amount, which is why nothing is refunded.
    r.tendered = receipt.amount;
    r.refunded = 0;
    return addPayments({p}, r, &conn);
}

QString ownBillReceipt(Connection &conn, const QString &billNo, TxCode tc)
{
    const QString no = rtrim(billNo);
    SqlResult b = conn.run(
        QStringLiteral("select vcodecash, %1, partpaymentAmount, ramt from bill where billno = ? and tc = ?")
            .arg(conn.dialect().quoteIdent(QStringLiteral("date"))),
        {no, txCodeText(tc)});
    // An unknown bill gives an empty result, the same as a bill without a receipt.
    if (!b.next()) return {};
    const QString marked = toText(b.value(0)).trimmed();
    const QDateTime date = toDateTime(b.value(1));
    const double partPayment = toNumber(b.value(2));
    // A part payment of 200 on a bill of 950 looks for a receipt of 200; with no part payment it
    // looks for 950.
    const double amount = partPayment > 0 ? partPayment : toNumber(b.value(3));
    b.finish();
    // A stored number is returned at once, without checking the payment table. Otherwise this
    // returns empty for anything but a sale with a valid date.
    if (!marked.isEmpty() || tc != TxCode::Sale || !date.isValid()) return marked;
    // The second paymenttr test drops receipts that also paid another bill, and coalesce makes a
    // null iscanceled count as live.
    SqlResult q =
        conn.run(QStringLiteral(
                     "select d.rectno, d.paydate, d.amt from drav_Payment d where d.ptype = 'PA' and "
                     "coalesce(d.iscanceled, 0) <> 1 and exists (select 1 from paymenttr p where p.rectno = "
                     "d.rectno and p.billno = ?) and not exists (select 1 from paymenttr p where p.rectno = "
                     "d.rectno and p.billno <> ?) order by d.rectno"),
                 {no, no});
    const QDateTime minute = toMinute(date);
    // The first match in receipt number order wins. The amounts may differ by less than 0.005, so
    // 499.996 matches 500 but 499.99 does not.
    while (q.next())
        if (toDateTime(q.value(1)) == minute && std::abs(toNumber(q.value(2)) - amount) < 0.005)
            return toText(q.value(0)).trimmed();
    return {};
}

} // namespace drav
