/*
 * Lists the open references of a party and works out how a receipt or payment is shared among
 * them. loadAdjustRows builds the grid rows, the share functions then propose, check and total the
 * amounts in memory, and sharesOf turns the result into what a journal line carries. Database
 * signs are removed from the shares on loading, so the later functions work with positive shares
 * for both kinds. The remaining functions are read-only lookups of posting lines and cheque
 * numbers.
 */
#include "accounts/vouchers/BillAdjustment.h"

#include "accounts/posting/Balances.h"
#include "accounts/posting/Outstanding.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace drav {

QString onAccountRef()
{
    return alignRight(QStringLiteral("ONACC"), app().blankBillLen);
}

// Trimming lets the padded text from onAccountRef match as well.
bool isOpenEndedRef(const QString &refNo)
{
    const QString r = refNo.trimmed().toUpper();
    return r == QLatin1String("ONACC") || r == QLatin1String("ADVANCE");
}

QList<AdjustRow> loadAdjustRows(const AdjustRequest &req, Connection *conn)
{
    QList<AdjustRow> rows;
    Recordset rs = fillBillOutstanding(req.acode, req.newEntry ? QString() : req.vcode, true, {}, req.tc,
                                       req.supplier, conn);
    const bool receipt = req.kind == AdjustKind::Receipt;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const double own = toNumber(rs.value("AMTBILL"));
        const double balance = toNumber(rs.value("BALANCE"));
        // The stored balance already contains this document's own share, so it is taken out to
        // show what was open before: a balance of 300 with an own share of -200 gives 500.
        const double open = req.newEntry ? balance : balance - own;
        const QString ref = rs.text("BILLNO");
        // A reference this document already uses stays listed even when nothing else is open on
        // it; otherwise its saved share would vanish from the grid. Receipts need a positive open
        // balance and payments a negative one, with 0.0005 as the margin for rounding residue.
        const bool listed = std::llround(std::abs(own) * 1000.0) != 0 || isOpenEndedRef(ref) ||
                            (receipt ? open > 0.0005 : open < -0.0005);
        if (!listed) continue;
        AdjustRow r;
        const QDateTime billDate = rs.date("PARTYBILLDATE");
        // Dates up to 1 February 1900 count as no date and leave the cell blank.
        if (billDate.isValid() && billDate.date() > QDate(1900, 2, 1))
            r.date = fmtDateVal(billDate, QStringLiteral("dd/MMM/yyyy"));
        const double billAmt = toNumber(rs.value("PARTYBILLAMT"));
        if (billAmt > 0) r.billAmount = plainAmount(billAmt);
        r.refNo = ref;
        // A payment's open balance of -500 is shown as 500. A receipt keeps its sign, so an
        // open-ended reference can show a negative balance.
        r.balance = receipt ? open : std::abs(open);
        r.current = req.newEntry ? 0 : std::abs(own);
        r.partyBillNo = rs.text("PARTYBILLNO").trimmed();
        rows << r;
    }
    // The new reference starts with its whole amount as its share, so it counts in adjustedSum at
    // once.
    if (!req.newRefNo.trimmed().isEmpty()) {
        AdjustRow r;
        r.refNo = req.newRefNo;
        r.billAmount = plainAmount(req.newRefAmount);
        r.balance = req.newRefAmount;
        r.current = req.newRefAmount;
        r.newRef = true;
        rows << r;
    }
    return rows;
}

double adjustedSum(const QList<AdjustRow> &rows)
{
    double sum = 0;
    for (const AdjustRow &r : rows)
        sum += r.current;
    return sum;
}

bool adjustmentComplete(double total, const QList<AdjustRow> &rows)
{
    return std::abs(total - adjustedSum(rows)) < 0.005;
}

double proposedShare(const QList<AdjustRow> &rows, int row, double total)
{
    // A row outside the list yields 0, because QList::value returns a default row there. A share
    // already entered is returned unchanged.
    if (row < 0 || row >= rows.size() || rows[row].current != 0) return rows.value(row).current;
    // With a total of 1000, 700 already shared and a balance of 500, the proposal is 300.
    return std::min(rows[row].balance, total - adjustedSum(rows));
}

QStringList shareWarnings(const QList<AdjustRow> &rows, int row, double amount, double total)
{
    QStringList out;
    if (row < 0 || row >= rows.size()) return out;
    const AdjustRow &r = rows[row];
    // New and open-ended references have no fixed limit, and a balance of zero or less gives
    // nothing to compare with, so none of them warns here.
    if (!r.newRef && !isOpenEndedRef(r.refNo) && r.balance > 0 && r.balance < amount)
        out << QStringLiteral("Adjustment amount is greater than Balance ");
    // The typed amount replaces the row's present share, so that share is left out first. With 600
    // on other rows and a total of 1000, typing 450 makes 1050 and warns.
    const double others = adjustedSum(rows) - r.current;
    if (amount + others > total + 0.005)
        out << QStringLiteral("Adjustment amount exceeding ") + plainAmount(total);
    return out;
}

QList<RefShare> sharesOf(const QList<AdjustRow> &rows)
{
    QList<RefShare> out;
    for (const AdjustRow &r : rows)
        if (r.current != 0) out << RefShare{r.refNo, r.current};
    return out;
}

// The reference is compared as passed, without trimming, so callers should hand over the stored
// text with its padding.
Recordset referenceLines(const QString &acode, const QString &refNo, Connection *conn)
{
    return openRecordset(QStringLiteral("select vdate, narr, amt, drcr, tc, billno from accounts "
                                        "where acode = ? and refno = ?"),
                         {acode, refNo}, {.conn = conn});
}

QList<PartyLine> partyLines(const QString &acode, bool debit, bool byDate, Connection *conn)
{
    // Only the fixed sort text is joined into the statement; the values are bound.
    const Recordset rs =
        openRecordset(QStringLiteral("select vdate, amt, refno, vcode, tc, narr from accounts "
                                     "where acode = ? and drcr = ? order by ") +
                          (byDate ? QStringLiteral("vdate, vcode") : QStringLiteral("refno")),
                      {acode, debit ? QStringLiteral("D") : QStringLiteral("C")}, {.conn = conn});
    QList<PartyLine> out;
    for (int i = 0; i < rs.recordCount(); ++i) {
        PartyLine l;
        l.date = toDateTime(rs.valueAt(i, 0));
        l.amount = toNumber(rs.valueAt(i, 1));
        l.refNo = toText(rs.valueAt(i, 2));
        l.vcode = toText(rs.valueAt(i, 3));
        l.tc = toText(rs.valueAt(i, 4));
        l.narration = toText(rs.valueAt(i, 5));
        // This runs one more lookup per debit line with a reference, so a long bill list costs as
        // many calls. Other lines leave refBalance empty, which differs from a balance of 0.
        if (debit && !l.refNo.trimmed().isEmpty()) l.refBalance = getRefnoSum(acode, l.refNo, conn);
        out << l;
    }
    return out;
}

std::optional<QString> chequeWarning(const QString &chequeNo, const QString &acode, const QString &vcode,
                                     Connection *conn)
{
    // A line with no cheque number has no cheque: every other such line would match it.
    if (chequeNo.trimmed().isEmpty()) return std::nullopt;
    // Leaving out the voucher's own code lets it be saved again with its cheque number unchanged.
    const Recordset rs = openRecordset(QStringLiteral("select vcode, vdate, amt from accounts "
                                                      "where chqno = ? and acode = ? and vcode <> ?"),
                                       {chequeNo, acode, vcode}, {.conn = conn});
    if (rs.isEmpty()) return std::nullopt;
    return QStringLiteral("This Cheque Number is Already Received.\r\nIts Details can ascertained with...\r\n"
                          " Voucher Code : ") +
           rs.text("vcode") + QStringLiteral("\r\nVoucher Date : ") +
           fmtDateVal(rs.date("vdate"), QStringLiteral("dd/MMM/yyyy")) + QStringLiteral("Cheque Amount : ") +
           fmtAmount(rs.number("amt"));
}

} // namespace drav
