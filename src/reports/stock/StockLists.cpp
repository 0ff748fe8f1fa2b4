/*
 * Sums stock movement from the billtr rows and lists the items due for reorder, with the printed
 * form of that list. The sums take their sign from stockSignSql, so the rule for which rows count
 * lives there and not in these queries. Whole days are covered by comparing with the midnight
 * after the last day.
 */
#include "reports/stock/StockLists.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

StockMovementTotals stockMovement(const QDate &from, const QDate &to, Connection *conn)
{
    SqlResult r =
        connOrMain(conn).run(QStringLiteral("SELECT SUM(qty * %1), SUM(qty * %2) FROM billtr WHERE "
                                            "\"date\" >= ? AND \"date\" < ?")
                                 .arg(stockSignSql(QStringLiteral("R")), stockSignSql(QStringLiteral("I"))),
                             {dayStart(from), dayStart(to.addDays(1))});
    StockMovementTotals out;
    if (r.next()) out = {r.value(0).toDouble() + 0.0, r.value(1).toDouble() + 0.0};
    return out;
}

// Stops at the first row instead of counting. No stock sign is applied, so a row that moves no
// stock counts as well.
bool hasItemRows(Connection *conn)
{
    SqlResult r = connOrMain(conn).run(QStringLiteral("SELECT 1 FROM billtr LIMIT 1"));
    return r.next();
}

// The items to order again: those whose stock as on the day is at or below their reorder level (a level
// of 0 is none), each with that day's stock. The older report listed those above it, which names every item
// the shop need not order; a shop reads this report to order.
QList<ReorderLine> reorderLevelReport(const QDate &asOn, Connection *conn)
{
    // The date test sits inside the subquery and the join is an outer one, so an item without
    // movements stays in the list with stock 0. At a level of 10, a stock of 10 is listed and 11
    // is not.
    SqlResult r = connOrMain(conn).run(
        QStringLiteral(
            "SELECT item.code, item.name, item.reorder, COALESCE(s.q, 0) FROM item LEFT OUTER JOIN "
            "(SELECT icode, SUM(qty * %1) AS q FROM billtr WHERE \"date\" < ? GROUP BY icode) s ON "
            "s.icode = item.code WHERE item.reorder > 0 AND COALESCE(s.q, 0) <= item.reorder "
            "ORDER BY item.code")
            .arg(stockSignSql()),
        {dayStart(asOn.addDays(1))});
    QList<ReorderLine> out;
    while (r.next())
        out.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toDouble(),
                    r.value(3).toDouble() + 0.0});
    return out;
}

StockPrint reorderLevelPrint(const QList<ReorderLine> &lines, const QDate &asOn, const WidthTexts &w)
{
    StockPrint p;
    Recordset &rs = p.rows;
    rs.appendField(QStringLiteral("CODE"), ColumnKind::Text, 50);
    rs.appendField(QStringLiteral("NAME"), ColumnKind::Text, 255);
    rs.appendField(QStringLiteral("BALANCE"), ColumnKind::Number);
    for (const ReorderLine &l : lines) {
        rs.addNew();
        rs.setValue(0, l.code);
        rs.setValue(1, l.name);
        rs.setValue(2, l.stock);
    }
    // The box text is passed on as it stands, not turned into a number as stockListPrint does.
    auto width = [&w](const char *box) { return QVariant(w.value(QString::fromLatin1(box))); };
    addPrnCol(p.columns, QStringLiteral("Code"), QStringLiteral("CODE"), width("zq1"), {});
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("NAME"), width("zq2"), {});
    addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("BALANCE"), width("zq3"), {});
    p.headings[0] =
        QStringLiteral("Reorder Level Report as on ") + fmtDate(asOn, QStringLiteral("dd/MMM/yyyy"));
    return p;
}

} // namespace drav
