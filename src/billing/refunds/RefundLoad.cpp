// Reading refunds and the sale bills they go against: the sale bill's head and lines with what is still open
// of each, a saved refund as its window shows it, and what earlier returns took back of a batch.
#include "billing/refunds/RefundLoad.h"

#include "billing/savedbills/BillEditGuard.h"
#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "stock/StockSign.h"

#include <cmath>

namespace drav {

namespace {

bool blankText(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The counter's mark is a single space, not an empty string, so loadRefund trims it before
// matching it against the trimmed column.
QString refundHospSale(RefundKind kind)
{
    return kind == RefundKind::Ipd ? QStringLiteral("R") : QStringLiteral(" ");
}

} // namespace

// What sale returns and refunds other than `refundNo` took back of an item batch against a sale bill.
double refundedOfBatch(Connection &conn, const QString &saleBillNo, const QString &icode,
                       const QString &batch, const QString &refundNo)
{
    // Batches match regardless of case and outer spaces, and a NULL codefld1 counts as an empty
    // batch. The parameter is trimmed and upper-cased below to fit the column expression, so the
    // two must change together.
    QString sql = QStringLiteral("SELECT SUM(qty * %1) FROM billtr WHERE tc IN ('SR','ST') AND icode = ? AND "
                                 "agnsbill = ? AND UPPER(TRIM(COALESCE(codefld1, ''))) = ?")
                      .arg(stockSignSql());
    QVariantList params{icode.trimmed(), saleBillNo.trimmed(), blankAsText(batch.trimmed().toUpper())};
    // A refund being edited must not count against itself. Number and type are excluded as a pair,
    // so a sale return that happens to carry the same number is still counted.
    if (!blankText(refundNo)) {
        sql += QStringLiteral(" AND NOT (billno = ? AND tc = ?)");
        params << refundNo.trimmed() << kRefundTc;
    }
    SqlResult q = conn.run(sql, params);
    return q.next() ? toNumber(q.value(0)) : 0.0;
}

RefundedSaleBill readRefundedSaleBill(Connection &conn, const QString &saleBillNo)
{
    RefundedSaleBill h;
    SqlResult q = conn.run(
        QStringLiteral("SELECT hospsale, patno, acode, name, partyname, roomno, cancelbill, taxhead, "
                       "form FROM bill WHERE billno = ? AND tc = 'SA'"),
        {saleBillNo.trimmed()});
    // On a missing bill the other fields stay at their defaults, so callers must look at found
    // before they trust an empty hospSale or a false cancelled.
    if (!q.next()) return h;
    h.found = true;
    // Trimmed and upper-cased here because saleBillRefusal compares it exactly with "S" and takes
    // an empty value as a counter sale.
    h.hospSale = toText(q.value(0)).trimmed().toUpper();
    h.patNo = toText(q.value(1)).trimmed();
    h.partyCode = toText(q.value(2)).trimmed();
    h.partyName = toText(q.value(3)).trimmed();
    h.patientName = toText(q.value(4)).trimmed();
    h.roomNo = toText(q.value(5)).trimmed();
    h.cancelled = toNumber(q.value(6)) == 1;
    h.taxCategory = toText(q.value(7)).trimmed();
    h.taxForm = toText(q.value(8)).trimmed();
    return h;
}

// Why a sale bill cannot be refunded by this kind of refund for this patient; empty when it can.
QString saleBillRefusal(const RefundedSaleBill &h, const QString &saleBillNo, RefundKind kind,
                        const QString &regNo)
{
    const QString no = saleBillNo.trimmed();
    // The indoor refund takes back issues to admitted patients; the counter refund only counter sales.
    const bool hospitalSale = !h.hospSale.isEmpty();
    // The indoor refund needs exactly "S". For the counter refund the second test already turns
    // "S" away, and the third also refuses any other mark, such as "X", leaving just the blank
    // one. A bill of the wrong kind gets the same message as a missing one.
    if (!h.found || (kind == RefundKind::Ipd) != (h.hospSale == QLatin1String("S")) ||
        (kind == RefundKind::Sale && hospitalSale))
        return QStringLiteral("Sorry this Billno ") + no + QStringLiteral(" is not found  ");
    if (h.cancelled) return QStringLiteral("Sale Bill ") + no + QStringLiteral(" is cancelled");
    // Without a registration number the patient is not checked. With one, a bill that has no
    // patient number is refused too.
    if (!blankText(regNo) && h.patNo.compare(regNo.trimmed(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Sale Bill ") + no + QStringLiteral(" is not a bill of this patient");
    return {};
}

LoadedSaleBill loadSaleBillForRefund(const QString &saleBillNo, RefundKind kind, const QString &regNo,
                                     const QStringList &taken, const QString &refundNo, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    LoadedSaleBill out;
    const QString no = saleBillNo.trimmed();
    // Bills already used in this refund are turned away before the database is read. Spaces and
    // case do not matter, so "ab12 " in the list blocks "AB12".
    for (const QString &t : taken)
        if (t.trimmed().compare(no, Qt::CaseInsensitive) == 0) {
            out.outcome = Outcome::refused(QStringLiteral("This ") + no +
                                           QStringLiteral(" billno has already being used in this refund"));
            return out;
        }
    const RefundedSaleBill h = readRefundedSaleBill(conn, no);
    const QString refusal = saleBillRefusal(h, no, kind, regNo);
    if (!refusal.isEmpty()) {
        out.outcome = Outcome::refused(refusal, MsgIcon::Exclamation);
        return out;
    }
    // From here on the bill is accepted. The earlier returns leave head fields and lines unfilled,
    // so a refused bill brings nothing but its outcome.
    out.ok = true;
    out.outcome.done = true;
    out.partyCode = h.partyCode;
    out.partyName = h.partyName;
    out.regNo = h.patNo;
    out.patientName = h.patientName;
    out.roomNo = h.roomNo;
    out.taxCategory = h.taxCategory;
    out.taxForm = h.taxForm;
    // Lines with a NULL cancel mark count as live through COALESCE, and sno keeps them in the
    // bill's order. The column desc is an SQL keyword and has to be quoted by the dialect.
    SqlResult q =
        conn.run(QStringLiteral("SELECT icode, %1, codefld1, expdt, qty, rate, discp, taxp FROM "
                                "billtr WHERE billno = ? AND tc = 'SA' AND COALESCE(\"cancel\", '') "
                                "<> 'Y' ORDER BY sno")
                     .arg(conn.dialect().quoteIdent(QStringLiteral("desc"))),
                 {no});
    while (q.next()) {
        RefundLine l;
        l.icode = toText(q.value(0)).trimmed();
        l.desc = toText(q.value(1)).trimmed();
        l.batch = toText(q.value(2)).trimmed();
        l.expiry = q.value(3).toDateTime();
        l.billedQty = toNumber(q.value(4));
        l.rate = toNumber(q.value(5));
        l.discPercent = toNumber(q.value(6));
        l.taxPercent = toNumber(q.value(7));
        l.againstBill = no;
        out.lines << l;
    }
    // The result is closed before refundedOfBatch runs its own queries on the same connection,
    // since some databases allow just one open result at a time. That is why the balances are
    // filled in a second loop.
    q.finish();
    // What is open of a batch is shared by the bill's lines of that batch.
    for (RefundLine &l : out.lines)
        l.balance = l.billedQty - refundedOfBatch(conn, no, l.icode, l.batch, refundNo);
    return out;
}

// Reads the head, the round-off and the lines in turn, closing each result before the next query,
// then works out the balances. The kind is part of the search, so an indoor refund's number finds
// nothing when asked for as a counter refund.
RefundDraft loadRefund(const QString &billNo, RefundKind kind, Connection *connArg)
{
    Connection &conn = connOrMain(connArg);
    RefundDraft r;
    r.kind = kind;
    SqlResult q =
        conn.run(QStringLiteral(
                     "SELECT billno, %1, acode, name, saleac, agnsbill, prvbillno, patno, partyname, roomno, "
                     "billdesc, billtype, discp, discamt, taxhead, form, staxp, crno, trid, iscreditcard, "
                     "staxamt FROM "
                     "bill WHERE billno = ? AND tc = ? AND COALESCE(TRIM(hospsale), '') = ?")
                     .arg(conn.dialect().quoteIdent(QStringLiteral("date"))),
                 {billNo.trimmed(), kRefundTc, blankAsText(refundHospSale(kind).trimmed())});
    // When nothing matches, the draft goes back with just its kind set here; newRefund turns false
    // once the row has been found.
    if (!q.next()) return r;
    r.newRefund = false;
    r.billNo = toText(q.value(0)).trimmed();
    r.date = q.value(1).toDateTime();
    r.partyCode = toText(q.value(2)).trimmed();
    r.partyName = toText(q.value(3)).trimmed();
    r.saleAccount = toText(q.value(4)).trimmed();
    // The column holds the sale bills as a comma-separated list: "A1, A2,," becomes A1 and A2,
    // with empty and blank parts skipped.
    for (const QString &no : toText(q.value(5)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!blankText(no)) r.againstBills << no.trimmed();
    // The single number in prvbillno is used when the list yields nothing.
    if (r.againstBills.isEmpty() && !blankText(toText(q.value(6))))
        r.againstBills << toText(q.value(6)).trimmed();
    r.regNo = toText(q.value(7)).trimmed();
    r.patientName = toText(q.value(8)).trimmed();
    r.roomNo = toText(q.value(9)).trimmed();
    r.narration = toText(q.value(10));
    // Anything but "R", a blank included, counts as cash, the same division refundFilter makes for
    // the lists.
    r.credit = toText(q.value(11)).trimmed().toUpper() == QLatin1String("R");
    r.discPercent = toNumber(q.value(12));
    r.discAmount = toNumber(q.value(13));
    r.taxCategory = toText(q.value(14)).trimmed();
    r.taxForm = toText(q.value(15)).trimmed();
    r.taxPercent = toNumber(q.value(16));
    r.hospCrNo = toText(q.value(17)).trimmed();
    r.hospTrid = toText(q.value(18)).trimmed();
    r.creditCard = toNumber(q.value(19)) == 1;
    // Taken before the result is closed and held until the draft is filled, then compared with the
    // computed tax. Differences under half a hundredth are treated as rounding: 12.34 saved
    // against 12.336 computed leaves typedTax alone, while 12.50 sets it.
    const double savedTax = toNumber(q.value(20));
    q.finish();
    r.loadedStamp = readBillStamp(conn, r.billNo, TxCode::SaleRefund);
    SqlResult h =
        conn.run(QStringLiteral("SELECT amtval FROM billhd WHERE billno = ? AND tc = ? AND hcode = 'RO'"),
                 {r.billNo, kRefundTc});
    // A refund saved without an 'RO' head keeps the draft's default round-off.
    if (h.next()) r.roundOff = toNumber(h.value(0));
    h.finish();
    SqlResult t =
        conn.run(QStringLiteral("SELECT icode, %1, codefld1, expdt, qty, billedqty, rate, discp, "
                                "taxp, agnsbill FROM billtr WHERE billno = ? AND tc = ? ORDER BY sno")
                     .arg(conn.dialect().quoteIdent(QStringLiteral("desc"))),
                 {r.billNo, kRefundTc});
    while (t.next()) {
        RefundLine l;
        l.icode = toText(t.value(0)).trimmed();
        l.desc = toText(t.value(1)).trimmed();
        l.batch = toText(t.value(2)).trimmed();
        l.expiry = t.value(3).toDateTime();
        l.qty = toNumber(t.value(4));
        // The billed quantity comes from the refund's own row, so the sale bill is not read again
        // here.
        l.billedQty = toNumber(t.value(5));
        l.rate = toNumber(t.value(6));
        l.discPercent = toNumber(t.value(7));
        l.taxPercent = toNumber(t.value(8));
        // Each line names its own sale bill, because one refund may go against several; the
        // balance below is worked out against that bill.
        l.againstBill = toText(t.value(9)).trimmed();
        r.lines << l;
    }
    // Closed before the balance queries, as in loadSaleBillForRefund. Passing this refund's number
    // leaves its own quantities out: with 10 billed, 2 taken back by others and 3 by this refund,
    // the balance is 8 and not 5, so it shows what this refund may take in total.
    t.finish();
    for (RefundLine &l : r.lines)
        l.balance = l.billedQty - refundedOfBatch(conn, l.againstBill, l.icode, l.batch, r.billNo);
    // A tax amount typed at the save is shown again as it was saved.
    if (std::abs(savedTax - r.taxAmount()) >= 0.005) r.typedTax = savedTax;
    return r;
}

bool isRefundCancelled(const QString &billNo, Connection *conn)
{
    SqlResult q =
        connOrMain(conn).run(QStringLiteral("SELECT cancelbill FROM bill WHERE billno = ? AND tc = ?"),
                             {billNo.trimmed(), kRefundTc});
    // A number with no refund behind it also answers false, so false does not prove that the
    // refund exists.
    return q.next() && toNumber(q.value(0)) == 1;
}

} // namespace drav
