/*
 * Lists stock items with their balance and levels as of a day, and works out how much of each to
 * order. One SQL statement sums the stock rows per item, joins the item master, maker, generic
 * name and latest purchase, and applies the chosen filters. The result is then copied row by row
 * into plain structs. The order quantity is computed from such a struct alone, without the
 * database.
 */
#include "purchase/orders/ReorderList.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "stock/StockSign.h"

#include <algorithm>

namespace drav {

QList<BelowReorderItem> itemsBelowReorder(ReorderShow show, const QString &group, const QDate &asOf)
{
    const Dialect &d = mainConn().dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    // The same expression serves the SELECT and the HAVING below, so the balance shown is the one
    // the level is compared with.
    const QString balance = QStringLiteral("SUM(billtr.qty * (%1))").arg(stockSignSql());
    QString level;
    // For `All` the text stays empty and neither level condition is added. An item missing from
    // the master has level 0 here, so it can appear only under `All`.
    if (show == ReorderShow::BelowReorder) level = QStringLiteral("COALESCE(item.reorder, 0)");
    if (show == ReorderShow::BelowMinimum) level = QStringLiteral("COALESCE(item.minlavel, 0)");
    // The latest purchase row of each item, ranked the same way on every database kind.
    const QString last =
        QStringLiteral("SELECT p.icode AS icode, p.acode AS acode, p.%1 AS pdate, p.rate AS rate, "
                       "ROW_NUMBER() OVER (PARTITION BY p.icode ORDER BY p.%1 DESC, p.billno DESC, "
                       "p.rate DESC) AS rn FROM billtr p WHERE p.tc = 'PU' AND p.%1 < ?")
            .arg(date);
    // Joining only `rn = 1` gives at most one purchase per item. More would repeat its `billtr`
    // rows and inflate the SUM.
    QString sql =
        QStringLiteral("SELECT billtr.icode AS icode, MAX(item.name) AS iname, %1 AS balance, "
                       "MAX(item.reorder) AS reorder, MAX(item.minlavel) AS minimum, "
                       "MAX(item.maxlavel) AS maximum, MAX(item.prate) AS prate, "
                       "MAX(dravmakemaster.name) AS compname, MAX(genericmast.name) AS saltname, "
                       "MAX(lp.acode) AS lastvendor, MAX(lp.pdate) AS lastdate, MAX(lp.rate) AS lastrate "
                       "FROM billtr LEFT JOIN item ON billtr.icode = item.code "
                       "LEFT JOIN dravmakemaster ON item.itemmake = dravmakemaster.code "
                       "LEFT JOIN genericmast ON item.gencode = genericmast.code "
                       "LEFT JOIN (%2) lp ON lp.icode = billtr.icode AND lp.rn = 1 "
                       "WHERE billtr.%3 < ?")
            .arg(balance, last, date);
    // The bound is the next midnight, exclusive, so rows with a time of day still count: for 31
    // March it is before 1 April 00:00.
    const QDateTime end(asOf.addDays(1), QTime(0, 0));
    // Values bind in the order of the marks in the text: the purchase subquery's date, the stock
    // rows' date, then the group if there is one.
    QVariantList params{end, end};
    if (!level.isEmpty()) sql += QStringLiteral(" AND %1 > 0").arg(level);
    if (!group.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND item.grp = ?");
        params << group;
    }
    sql += QStringLiteral(" GROUP BY item.grp, item.name, billtr.icode");
    // A sum can only be tested after grouping. With a level of 10, a balance of 9 is listed and 10
    // is not.
    if (!level.isEmpty()) sql += QStringLiteral(" HAVING %1 < MAX(%2)").arg(balance, level);
    // Items without a group or name come first on both kinds of database.
    sql += QStringLiteral(" ORDER BY COALESCE(item.grp, ''), COALESCE(item.name, ''), billtr.icode");
    Recordset rs = openRecordset(sql, params);
    QList<BelowReorderItem> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        BelowReorderItem r;
        r.icode = rs.value(QStringLiteral("icode")).toString().trimmed();
        r.name = rs.value(QStringLiteral("iname")).toString().trimmed();
        r.balance = toNumber(rs.value(QStringLiteral("balance")));
        r.reorder = toNumber(rs.value(QStringLiteral("reorder")));
        r.minimum = toNumber(rs.value(QStringLiteral("minimum")));
        r.maximum = toNumber(rs.value(QStringLiteral("maximum")));
        r.prate = toNumber(rs.value(QStringLiteral("prate")));
        r.compname = rs.value(QStringLiteral("compname")).toString().trimmed();
        r.saltname = rs.value(QStringLiteral("saltname")).toString().trimmed();
        r.lastVendor = rs.value(QStringLiteral("lastvendor")).toString().trimmed();
        r.lastDate = rs.date(QStringLiteral("lastdate"));
        r.lastRate = toNumber(rs.value(QStringLiteral("lastrate")));
        rows << r;
    }
    return rows;
}

// With reorder 20, maximum 50 and balance 12 this gives 38; a balance of 60 gives 0. A negative
// balance adds to the quantity, and the minimum level takes no part.
double reorderQuantity(const BelowReorderItem &row)
{
    return std::max(0.0, std::max(row.reorder, row.maximum) - row.balance);
}

} // namespace drav
