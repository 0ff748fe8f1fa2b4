/*
 * Saves receipts, corrects the amount of a stored one and checks a new receipt's date against
 * those already taken. Saving writes the paid-bill rows and the receipt row first and posts the
 * voucher last, so the receipt's own rows are locked before the books. A correction is split in
 * two: reviseReceiptAmount changes the stored rows and hands back the details, and its caller
 * passes them to postReceiptVoucher in the same transaction. The receipt number ties all of this
 * together, since the rows and the voucher are found again by it.
 */
#include "accounts/posting/Payments.h"

#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/format/NumberFormat.h"

#include <cmath>

namespace drav {

namespace {

// The ptype values whose dates count in chkReceiptDate; a receipt of another kind never holds a
// new one back.
const QStringList kReceiptKinds{QStringLiteral("PA"), QStringLiteral("FI"), QStringLiteral("AD"),
                                QStringLiteral("FS"), QStringLiteral("BD"), QStringLiteral("PV"),
                                QStringLiteral("AO")};

// Drops seconds and milliseconds, so 14:35:48 becomes 14:35:00. An invalid value passes through
// unchanged, which lets a receipt without a cheque date use the same path.
QDateTime toMinute(const QDateTime &dt)
{
    return dt.isValid() ? QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute())) : dt;
}

double numberOrZero(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) return d;
    const auto parsed = parseAmount(toText(v));
    return parsed ? *parsed : 0;
}

void writePaymentRows(Connection &c, const QList<BillPayment> &payments, const ReceiptDetails &r)
{
    // The number and date come from the receipt, not from the rectno and payDate of the payment,
    // so all rows of one receipt agree with its drav_Payment row.
    for (const BillPayment &p : payments) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("billno"), p.billno);
        addUpdCol(cols, QStringLiteral("Amount"), numberOrZero(p.amount));
        addUpdCol(cols, QStringLiteral("patno"), p.patno);
        addUpdCol(cols, QStringLiteral("patname"), p.patname);
        addUpdCol(cols, QStringLiteral("PCode"), p.patientCode);
        addUpdCol(cols, QStringLiteral("rectno"), r.rectno);
        addUpdCol(cols, QStringLiteral("paydate"), toMinute(r.date));
        writeTableRow(QStringLiteral("paymenttr"), WriteMode::Insert, cols, {}, &c);
    }
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("rectno"), r.rectno);
    addUpdCol(cols, QStringLiteral("paydate"), toMinute(r.date));
    addUpdCol(cols, QStringLiteral("paymode"), r.paymode);
    addUpdCol(cols, QStringLiteral("chqno"), alignLeft(r.chqno, 20));
    addUpdCol(cols, QStringLiteral("chqdt"), toMinute(r.chqdt));
    addUpdCol(cols, QStringLiteral("bankname"), alignLeft(r.bankname, 20));
    addUpdCol(cols, QStringLiteral("Username"), app().userName);
    // This is the amount given with the receipt, not a sum of the rows written above, so the
    // caller must pass payments and a total that agree.
    addUpdCol(cols, QStringLiteral("amt"), r.amount);
    addUpdCol(cols, QStringLiteral("ptype"), r.ptype);
    addUpdCol(cols, QStringLiteral("creditcrbank"), r.cardBank);
    addUpdCol(cols, QStringLiteral("payclient"), r.payer);
    addUpdCol(cols, QStringLiteral("tendergivenamt"), numberOrZero(r.tendered));
    addUpdCol(cols, QStringLiteral("tenderrefundamt"), numberOrZero(r.refunded));
    writeTableRow(QStringLiteral("drav_Payment"), WriteMode::Insert, cols, {}, &c);
}

} // namespace

QList<Notice> addPayments(const QList<BillPayment> &payments, const ReceiptDetails &receipt, Connection *conn)
{
    Connection &c = connOrMain(conn);
    try {
        // Leaving the block through an exception skips the commit, so a voucher that fails to post
        // also takes back the payment rows already written.
        Transaction tx(c);
        writePaymentRows(c, payments, receipt);
        const QList<Notice> told = postReceiptVoucher(receipt, c);
        tx.commit();
        return told;
    } catch (const AppError &e) {
        // A lost, full or busy database is told in its own plain words.
        if (dbFailureOf(e) != DbFailure::Statement) throw;
        // One message with its cause: the caller's guard shows it.
        throw AppError(ErrGeneral, QStringLiteral("Error in Saving Accounts entry\r\n") +
                                       QString::number(e.number()) + QLatin1Char(' ') + e.message());
    }
}

QList<Notice> postReceiptVoucher(const ReceiptDetails &r, Connection &c)
{
    Voucher credit;
    credit.voucherCode = r.rectno;
    // The receipt number also serves as the bill number of the voucher; reviseReceiptAmount relies
    // on this when it looks up both ledgers in accounts.
    credit.billNo = r.rectno;
    credit.refNo = r.rectno;
    credit.tc = QStringLiteral("RS");
    credit.active = QStringLiteral("Y");
    credit.amt = r.amount;
    credit.voucherDate = isoDateTime(toMinute(r.date));
    credit.userName = app().userName;
    credit.desc = r.rectno + QStringLiteral(" For Payment");
    // Copied only after the shared fields are set, so both sides carry the same amount, time and
    // number: a receipt of 500 gives 500 on C and 500 on D. What is set below belongs to one side,
    // with bank and cheque on the debit.
    Voucher debit = credit;
    credit.acode = r.creditLedger;
    credit.drCr = QStringLiteral("C");
    debit.acode = r.debitLedger;
    debit.drCr = QStringLiteral("D");
    debit.bankName = r.bankname;
    debit.chequeDate = toMinute(r.chqdt);
    debit.chequeNo = r.chqno;
    QList<Voucher> lines{credit, debit};
    return postVoucher(lines, {}, r.rectno, QStringLiteral("RS"), QStringLiteral("CLIENT"), &c);
}

// Makes every check before the first update, so an empty answer means no row was touched. It opens
// no transaction of its own; until the caller posts the returned details, the rows hold the new
// amount while the books still hold the old one.
std::optional<ReceiptDetails> reviseReceiptAmount(const QString &rectno, double amount, Connection &c)
{
    const QString no = rectno.trimmed();
    // A null iscanceled counts as not cancelled.
    SqlResult q =
        c.run(QStringLiteral("select paydate, paymode, ptype, chqno, chqdt, bankname, creditcrbank, "
                             "payclient, amt, tendergivenamt, tenderrefundamt from drav_Payment "
                             "where rectno = ? and coalesce(iscanceled, 0) <> 1"),
              {no});
    if (!q.next()) return std::nullopt;
    const auto text = [&q](int i) { return toText(q.value(i)).trimmed(); };
    ReceiptDetails r;
    r.rectno = no;
    r.date = toDateTime(q.value(0));
    r.chqdt = toDateTime(q.value(4));
    r.paymode = text(1);
    r.ptype = text(2);
    r.chqno = text(3);
    r.bankname = text(5);
    r.cardBank = text(6);
    r.payer = toText(q.value(7));
    const double before = toNumber(q.value(8));
    const double tendered = toNumber(q.value(9));
    r.refunded = toNumber(q.value(10));
    // The text helper reads from q directly, so it must not be used below this line.
    q.finish();
    r.amount = roundTo(amount, 2);
    // The new amount is already rounded to two decimals, so half a hundredth separates equal from
    // different: with 500.00 stored, 500.004 changes nothing and 500.01 goes on.
    if (std::abs(before - r.amount) < 0.005) return std::nullopt;
    SqlResult bills = c.run(QStringLiteral("select count(*) from paymenttr where rectno = ?"), {no});
    // The update below sets the amount by receipt number alone, so with several bills each would
    // get the whole sum.
    if (!bills.next() || bills.value(0).toInt() != 1) return std::nullopt;
    bills.finish();
    SqlResult lines =
        c.run(QStringLiteral("select acode, drcr from accounts where billno = ? and tc = 'RS'"), {no});
    while (lines.next()) {
        const QString side = toText(lines.value(1)).trimmed().toUpper();
        (side == QLatin1String("C") ? r.creditLedger : r.debitLedger) = toText(lines.value(0)).trimmed();
    }
    lines.finish();
    if (r.creditLedger.isEmpty() || r.debitLedger.isEmpty()) return std::nullopt;
    // What was tendered is the receipt's amount, unless a different sum was handed over.
    r.tendered = std::abs(tendered - before) < 0.005 ? r.amount : tendered;
    // For a receipt of 500 changed to 450, a tendered 500 has become 450 by now, while a tendered
    // 1000 stays 1000.
    c.execute(QStringLiteral("update paymenttr set amount = ? where rectno = ?"), {r.amount, no});
    c.execute(QStringLiteral("update drav_Payment set amt = ?, tendergivenamt = ? where rectno = ?"),
              {r.amount, r.tendered, no});
    return r;
}

Outcome chkReceiptDate(const QDateTime &date, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SqlPart kinds = c.dialect().inList(QStringLiteral("ptype"), kReceiptKinds);
    SqlResult q =
        c.run(QStringLiteral("select max(paydate) from drav_Payment where %1 and amt > 0").arg(kinds.sql),
              kinds.params);
    const QDateTime latest = q.next() ? toDateTime(q.value(0)) : QDateTime();
    q.finish();
    // secsTo is positive when the latest receipt is later than the date asked for. For 10:00, a
    // latest receipt at 10:05 gives 300 and passes, and one at 10:06 gives 360 and is refused.
    // With no earlier receipt to compare, any date passes.
    if (!latest.isValid() || date.secsTo(latest) <= 300) return Outcome{true};
    // The values for the kinds are bound first because their marks stand first in the text.
    SqlResult rows =
        c.run(QStringLiteral("select paydate, rectno, amt from drav_Payment where %1 and amt > 0 and "
                             "paydate > ? order by paydate desc")
                  .arg(kinds.sql),
              kinds.params + QVariantList{isoDateTime(toMinute(date))});
    QString list;
    while (rows.next()) {
        const QDateTime paid = toDateTime(rows.value(0));
        // The query takes everything after the given minute, so receipts within the five minutes
        // allowed are left out of the list here.
        if (date.secsTo(paid) <= 300) continue;
        list += alignLeft(toText(rows.value(1)), 10) + QStringLiteral("   ") +
                paid.toString(QStringLiteral("dd/MMM/yyyy hh:mm")) +
                alignRight(
                    QLocale(QLocale::English, QLocale::India).toString(toNumber(rows.value(2)), 'f', 2), 12) +
                QLatin1Char('\n');
    }
    return Outcome::refused(
        QStringLiteral(
            "Following receipts are in date greater than current date. Hence Cannot create the receipt in "
            "date ") +
        date.toString(QStringLiteral("dd/MMM/yyyy hh:mm")) + QLatin1Char('\n') + list);
}

void noAction(QString &, QString &) {}

} // namespace drav
