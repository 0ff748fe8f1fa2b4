/*
 * Lists the items whose sold quantity in a period is at most, or at least, a given figure, each
 * with its stock balance at the end of a chosen day. saleWindow comes first and turns the request
 * into two dates, failing on a wrong entry; fastSlowItems runs the query with that window, and
 * fastSlowPrint lays out its lines. The same request and window must go to both, since the
 * headings are written from them and not from the lines. The end of the window is the first day no
 * longer counted.
 */
#include "reports/stock/FastSlowItems.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "stock/StockSign.h"

namespace drav {

// Serves both as the operator in the SQL and as text in the heading, so the two can't differ. It
// must stay a valid SQL operator.
QString compareText(SaleCompare compare)
{
    return compare == SaleCompare::AtMost ? QStringLiteral("<=") : QStringLiteral(">=");
}

// The window includes both the day counted back to and the day of asOn. A week as on 31 March runs
// from 24 March to an end of 1 April, which is eight whole days; month and year likewise cover 31
// and 366 days.
Result<SaleWindow> saleWindow(const FastSlowRequest &r)
{
    const QDate end = r.asOn.addDays(1);
    std::optional<SaleWindow> out;
    switch (r.period) {
    case SalePeriod::Week:
        out = SaleWindow{r.asOn.addDays(-7), end};
        break;
    case SalePeriod::Month:
        out = SaleWindow{r.asOn.addDays(-30), end};
        break;
    case SalePeriod::Year:
        out = SaleWindow{r.asOn.addDays(-365), end};
        break;
    case SalePeriod::Range:
        // The range boxes are read only when the range is chosen.
        if (r.from.isValid() && r.to.isValid() && r.from <= r.to && r.to <= r.asOn)
            out = SaleWindow{r.from, r.to.addDays(1)};
        break;
    }
    // The fixed periods fill the window even from an invalid asOn, so the date is tested here for
    // all of them. An empty window means that the range boxes were invalid, reversed or ran past
    // asOn.
    if (!r.asOn.isValid() || !out)
        return Result<SaleWindow>::failure(QStringLiteral("Please enter correct date Entry"));
    return *out;
}

// An item appears only if it has a row in billtr up to the end of asOn. One with rows but no sale
// in the window counts as 0 sold and so meets "at most 5"; one that never moved isn't listed. A
// code missing from item still gets its line, with an empty name.
QList<FastSlowLine> fastSlowItems(const FastSlowRequest &r, const SaleWindow &w, Connection *conn)
{
    const QString sold = QStringLiteral("SUM(CASE WHEN billtr.tc = 'SA' AND billtr.\"date\" >= ? AND "
                                        "billtr.\"date\" < ? THEN billtr.qty * %1 ELSE 0 END)")
                             .arg(stockSignSql(QStringLiteral("I")));
    // The sold sum stands twice in the statement, in the select list and again in HAVING. The
    // three texts go in through one arg call, which fills both places of %1 together.
    const QString sql =
        QStringLiteral("SELECT billtr.icode, MAX(item.name), %1, SUM(billtr.qty * %2) FROM billtr LEFT "
                       "OUTER JOIN item ON item.code = billtr.icode WHERE billtr.\"date\" < ? GROUP BY "
                       "billtr.icode HAVING %1 %3 ? ORDER BY billtr.icode")
            .arg(sold, stockSignSql(), compareText(r.compare));
    const QDateTime first(w.first, QTime(0, 0)), end(w.end, QTime(0, 0));
    // The values follow the question marks from left to right: the window for the selected sum,
    // the day after asOn for WHERE, the window again for HAVING, and last the quantity.
    SqlResult q =
        connOrMain(conn).run(sql, {first, end, QDateTime(r.asOn.addDays(1), QTime(0, 0)), first, end, r.qty});
    QList<FastSlowLine> out;
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                    q.value(2).toDouble() + 0.0, q.value(3).toDouble() + 0.0});
    return out;
}

// The values are set by position, in the order of the appendField calls. "(SNo)" is not among
// those fields, and its column has a fixed width of 4, while the other widths come from the boxes
// without an upper limit.
StockPrint fastSlowPrint(const QList<FastSlowLine> &lines, const FastSlowRequest &r, const SaleWindow &win,
                         const WidthTexts &w)
{
    StockPrint p;
    Recordset &rs = p.rows;
    rs.appendField(QStringLiteral("icode"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("name"), ColumnKind::Text, 150);
    rs.appendField(QStringLiteral("qtySold"), ColumnKind::Number);
    rs.appendField(QStringLiteral("currentbal"), ColumnKind::Number);
    for (const FastSlowLine &l : lines) {
        rs.addNew();
        rs.setValue(0, l.code);
        rs.setValue(1, l.name);
        rs.setValue(2, l.sold);
        rs.setValue(3, l.balance);
    }
    auto width = [&w](const char *box) { return QVariant(toNumber(w.value(QString::fromLatin1(box)))); };
    const PrnColOptions total{.totals = true};
    addPrnCol(p.columns, QStringLiteral("SNo"), QStringLiteral("(SNo)"), 4, {});
    addPrnCol(p.columns, QStringLiteral("Item Code"), QStringLiteral("icode"), width("zqIcode"), {});
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("name"), width("zqIname"), {});
    addPrnCol(p.columns, QStringLiteral("Qty Sold"), QStringLiteral("qtySold"), width("zqqtysold"), total);
    addPrnCol(p.columns, QStringLiteral("Balance As on Date"), QStringLiteral("currentbal"),
              width("zqcurrentbal"), total);
    const QString f = QStringLiteral("dd/MMM/yyyy");
    // The window's end is excluded, so a day is taken off to print the last day that counts: an
    // end of 1 April prints as 31 March.
    p.headings[0] = QStringLiteral("Fast/Slow Moving Items from Date ") + fmtDate(win.first, f) +
                    QStringLiteral(" To ") + fmtDate(win.end.addDays(-1), f);
    p.headings[1] = QStringLiteral("Show Items with Sale Qty ") + compareText(r.compare) + plainNumber(r.qty);
    p.headings[2] = QStringLiteral("As on Date ") + fmtDate(r.asOn, f);
    return p;
}

} // namespace drav
