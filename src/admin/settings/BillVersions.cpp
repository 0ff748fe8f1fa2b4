/*
 * Reads the history tables of bills and bill lines and sets the saved copies beside the live rows
 * of bill and billtr. modifiedBills collects the copies made in a span of days; its list goes to
 * historyPrintRows, and historyPrintColumns names the fields of those rows. billVersions takes a
 * single bill, reads its present state first and marks which copies differ from it, while
 * currentBillLines and savedBillLines give the item lines. Number and code together identify the
 * bill in these queries.
 */
#include "admin/settings/BillVersions.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

#include <cmath>

namespace drav {

namespace {

// Values are bound in the order of the question marks, so a bill number is never part of the SQL
// text. The read runs on the caller's connection.
Recordset query(Connection &conn, const QString &sql, const QVariantList &params)
{
    OpenOptions o;
    o.conn = &conn;
    return openRecordset(sql, params, o);
}

// Amounts compare as they are shown, to two decimals.
bool differs(double a, double b)
{
    // Both sides become whole hundredths first, so binary noise does not count: 100.004 and 100
    // both give 10000 and are equal, while 100.006 gives 10001 and differs.
    return std::llround(a * 100) != std::llround(b * 100);
}

} // namespace

QList<BillCopy> modifiedBills(Connection &conn, const QDate &from, const QDate &to)
{
    QList<BillCopy> out;
    // An invalid or reversed span gives an empty list without a query; equal dates are a valid
    // span of one day.
    if (!from.isValid() || !to.isValid() || from > to) return out;
    // The upper bound is the midnight after the last day and is itself excluded: 1 to 3 May runs
    // from 1 May 00:00 to just before 4 May 00:00. Both joins are outer, so a copy stays in the
    // list when its machine code has no match or its bill has been deleted.
    Recordset rs =
        query(conn,
              QStringLiteral("SELECT h.billno, h.tc, h.date AS billdate, h.staxamt AS taxamt, h.ramt, "
                             "h.histdate AS modifydate, "
                             "h.modifyuser, p.machineName AS modifymachine, h.ver, b.ramt AS billramt "
                             "FROM Manulbill_Trigger_History h "
                             "LEFT OUTER JOIN progLoginStat p ON h.machinename = p.code "
                             "LEFT OUTER JOIN bill b ON b.billno = h.billno AND b.tc = h.tc "
                             "WHERE h.histdate >= ? AND h.histdate < ? "
                             "ORDER BY h.billno, h.histdate DESC, h.ver DESC"),
              {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << BillCopy{.billNo = rs.text(QStringLiteral("billno")),
                        .tc = rs.text(QStringLiteral("tc")).trimmed(),
                        .billDate = rs.date(QStringLiteral("billdate")),
                        .taxAmt = rs.number(QStringLiteral("taxamt")),
                        .netAmt = rs.number(QStringLiteral("ramt")),
                        .modified = rs.date(QStringLiteral("modifydate")),
                        .user = rs.text(QStringLiteral("modifyuser")),
                        .machine = rs.text(QStringLiteral("modifymachine")),
                        .version = rs.number(QStringLiteral("ver")),
                        .currentAmt = rs.number(QStringLiteral("billramt"))};
    return out;
}

QString versionText(double version)
{
    // Rounding to tenths removes storage noise and the g format drops trailing zeros: 1.1000000238
    // becomes 1.1 and 2.0 becomes 2.
    return QString::number(std::round(version * 10) / 10, 'g', 15);
}

// Values are set by position, so the indexes below must follow the order of the appendField calls.
// A change to that order has to be made in both places.
Recordset historyPrintRows(const QList<BillCopy> &copies)
{
    Recordset rs;
    rs.appendField(QStringLiteral("billno"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("date"), ColumnKind::Date);
    rs.appendField(QStringLiteral("Taxamount"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("Netamount"), ColumnKind::Amount);
    rs.appendField(QStringLiteral("modifieddate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("MODIFIEDUSER"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("machinename"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("currentamt"), ColumnKind::Amount);
    for (const BillCopy &c : copies) {
        rs.addNew();
        rs.setValue(0, c.billNo);
        // An invalid date is stored as an empty value, so the row holds no date at all.
        rs.setValue(1, c.billDate.isValid() ? QVariant(c.billDate) : QVariant());
        rs.setValue(2, c.taxAmt);
        rs.setValue(3, c.netAmt);
        rs.setValue(4, c.modified.isValid() ? QVariant(c.modified) : QVariant());
        rs.setValue(5, c.user);
        rs.setValue(6, c.machine);
        rs.setValue(7, c.currentAmt);
    }
    // Puts the cursor back to the start after the additions, so a reader that begins at the
    // current row gets them all.
    rs.moveFirst();
    return rs;
}

// The bill number gets no column of its own; it is the group field handed to each column.
PrnColumns historyPrintColumns(const QList<int> &widths)
{
    struct Col {
        const char *caption, *field;
        bool totals, showZero, showtime;
    };
    // The order matches the widths the caller passes, so moving an entry means moving its width
    // too. The current amount is not totalled: it repeats on each copy of a bill, and a bill of
    // 500 with three copies would count as 1500.
    static const Col cols[] = {{"Tax Amount", "taxamount", true, false, false},
                               {"Net Amount", "netamount", true, false, false},
                               {"Modified Date", "modifieddate", false, true, true},
                               {"Modified User", "modifieduser", false, true, false},
                               {"Machine Name", "machinename", false, true, false},
                               {"Cuurent Amount", "currentamt", false, false, false}};
    PrnColumns out;
    for (int i = 0; i < 6; ++i) {
        PrnColOptions o;
        o.grpfl = QStringLiteral("billno");
        o.totals = cols[i].totals;
        o.showZero = cols[i].showZero;
        o.showtime = cols[i].showtime;
        // A list with fewer than six widths is allowed; the columns without one get 0.
        addPrnCol(out, QString::fromLatin1(cols[i].caption), QString::fromLatin1(cols[i].field),
                  i < widths.size() ? widths.at(i) : 0, o);
    }
    return out;
}

QString historyReportTitle(const QDate &from, const QDate &to)
{
    return QStringLiteral("Modified History Report From") + from.toString(QStringLiteral("dd/MMM/yyyy")) +
           QStringLiteral(" To ") + to.toString(QStringLiteral("dd/MMM/yyyy"));
}

// For a bill that no longer exists, now keeps its defaults, so each copy is compared with amounts
// of 0 and any non-zero amount counts as changed.
BillVersions billVersions(Connection &conn, const QString &billNo, const QString &tc)
{
    BillVersions out;
    // The quantity is summed in a subquery, so the line items cannot multiply the bill row.
    Recordset now =
        query(conn,
              QStringLiteral("SELECT b.ramt, b.staxamt, b.date, "
                             "(SELECT sum(t.qty) FROM billtr t WHERE t.billno = b.billno AND t.tc = b.tc) "
                             "AS totqty FROM bill b WHERE b.billno = ? AND b.tc = ?"),
              {billNo, tc});
    if (!now.isEmpty()) {
        // Index 3 is totqty, the fourth selected column, so the order of the select list matters
        // here.
        out.now = {.exists = true,
                   .billDate = now.date(QStringLiteral("date")),
                   .qty = toNumber(now.value(3)),
                   .taxAmt = now.number(QStringLiteral("staxamt")),
                   .netAmt = now.number(QStringLiteral("ramt"))};
    }
    // The version number decides the order of copies saved at the same moment.
    Recordset rs =
        query(conn,
              QStringLiteral("SELECT h.ramt, h.staxamt, h.date, h.histdate, h.modifyuser, "
                             "p.machineName AS modifymachine, h.ver "
                             "FROM Manulbill_Trigger_History h "
                             "LEFT OUTER JOIN progLoginStat p ON h.machinename = p.code "
                             "WHERE h.billno = ? AND h.tc = ? ORDER BY h.histdate DESC, h.ver DESC"),
              {billNo, tc});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        BillVersion v{.billDate = rs.date(QStringLiteral("date")),
                      .taxAmt = rs.number(QStringLiteral("staxamt")),
                      .netAmt = rs.number(QStringLiteral("ramt")),
                      .modified = rs.date(QStringLiteral("histdate")),
                      .user = rs.text(QStringLiteral("modifyuser")),
                      .machine = rs.text(QStringLiteral("modifymachine")),
                      .version = rs.number(QStringLiteral("ver"))};
        // Each copy is compared with the present bill, not with its neighbour: with copies of 100
        // and 120 and a present amount of 120, only the first is marked.
        v.taxChanged = differs(v.taxAmt, out.now.taxAmt);
        v.netChanged = differs(v.netAmt, out.now.netAmt);
        out.versions << v;
    }
    return out;
}

namespace {

// Both line queries must select these eight columns under these names. The modified, machine and
// version members stay at their defaults here; savedBillLines fills them afterwards.
BillLineCopy lineFrom(const Recordset &rs)
{
    return {.itemCode = rs.text(QStringLiteral("icode")),
            .description = rs.text(QStringLiteral("desc")),
            .party = rs.text(QStringLiteral("acode")),
            .date = rs.date(QStringLiteral("date")),
            .rate = rs.number(QStringLiteral("rate")),
            .qty = rs.number(QStringLiteral("qty")),
            .amount = rs.number(QStringLiteral("amt")),
            .amountAfterTax = rs.number(QStringLiteral("amtaftertax"))};
}

} // namespace

QList<BillLineCopy> currentBillLines(Connection &conn, const QString &billNo, const QString &tc)
{
    // desc is an SQL keyword, so the column name must be quoted, and the quote marks depend on the
    // database.
    const QString desc = conn.dialect().quoteIdent(QStringLiteral("desc"));
    Recordset rs =
        query(conn,
              QStringLiteral("SELECT icode, acode, date, %1, rate, qty, amt, amtaftertax FROM billtr "
                             "WHERE billno = ? AND tc = ?")
                  .arg(desc),
              {billNo, tc});
    QList<BillLineCopy> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << lineFrom(rs);
    return out;
}

// Gives the copies of every version up to the limits, not one version alone: a limit of 2 also
// brings lines saved under 1 and 1.1, as long as they are no later than upTo.
QList<BillLineCopy> savedBillLines(Connection &conn, const QString &billNo, const QString &tc,
                                   double upToVersion, const QDateTime &upTo)
{
    const QString desc = conn.dialect().quoteIdent(QStringLiteral("desc"));
    // The margin of 0.001 absorbs storage noise in the version: with a limit of 1.1, a stored
    // 1.1000000238 is below 1.101 and is kept, while 1.2 stays out.
    Recordset rs = query(
        conn,
        QStringLiteral("SELECT h.icode, h.acode, h.date, h.%1, h.rate, h.qty, h.amt, h.amtaftertax, "
                       "h.histdate, p.machineName AS modifymachine, h.ver "
                       "FROM billtr_History h LEFT OUTER JOIN progLoginStat p ON h.machinename = p.code "
                       "WHERE h.billno = ? AND h.tc = ? AND h.histdate <= ? AND h.ver <= ? "
                       "ORDER BY h.histdate DESC, h.ver DESC")
            .arg(desc),
        {billNo, tc, upTo, upToVersion + 0.001});
    QList<BillLineCopy> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        BillLineCopy l = lineFrom(rs);
        l.modified = rs.date(QStringLiteral("histdate"));
        l.machine = rs.text(QStringLiteral("modifymachine"));
        l.version = rs.number(QStringLiteral("ver"));
        out << l;
    }
    return out;
}

} // namespace drav
