/*
 * Reads an item's stock per combination of code fields with one grouped statement over billtr, and
 * works out from the settings which columns a screen shows. The count of fieldHeadings is meant to
 * match codeFields of the request, so that cells and headings line up.
 */
#include "masters/stock/ItemStockDetail.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/settings/ItemSettings.h"
#include "core/settings/TypedSettings.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"

namespace drav {

QStringList StockDetailLayout::quantityHeadings() const
{
    QStringList out{QStringLiteral("Quantity")};
    if (showQty2) out << QStringLiteral("Quantity(") + qty2Caption + QLatin1Char(')');
    if (showQty3) out << QStringLiteral("Quantity(") + qty3Caption + QLatin1Char(')');
    return out;
}

StockDetailLayout stockDetailLayout()
{
    StockDetailLayout l;
    QStringList names;
    int highest = 0;
    for (int i = 1; i <= 3; ++i) {
        names << settingText(QStringLiteral("syiscodefl%1").arg(i));
        if (!names.last().trimmed().isEmpty()) highest = i;
    }
    // Cut at the highest named field, not at the number of names: with only 1 and 3 named, highest
    // is 3 and the second heading is blank.
    l.fieldHeadings = names.mid(0, highest);
    l.showQty2 = secondBalanceShown();
    l.showQty3 = thirdBalanceShown();
    l.qty2Caption = secondBalanceCaption();
    l.qty3Caption = settingText(QStringLiteral("syimblfl3ca"));
    l.decimals = int(toNumber(quantityDecimals()));
    return l;
}

QList<BatchBalance> itemStockDetail(const StockDetailRequest &req, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    // Clamped to the three codefld columns; n is also the index of the first sum in each result
    // row.
    const int n = qBound(0, req.codeFields, 3);
    QStringList fields;
    // NULL and an empty text become the same value, so they fall into one group. The same
    // expressions serve SELECT, GROUP BY and ORDER BY.
    for (int i = 1; i <= n; ++i)
        fields << QStringLiteral("COALESCE(codefld%1, '')").arg(i);
    const QString s = stockSignSql();
    auto sum = [&](const QString &col) {
        return d.numFmt(QStringLiteral("SUM(%1 * %2)").arg(col, s), 3, {});
    };
    QString sql =
        QStringLiteral("SELECT %1%2, %3, %4 FROM billtr WHERE icode = ? AND \"date\" < ?")
            .arg(fields.isEmpty() ? QString() : fields.join(QLatin1Char(',')) + QLatin1Char(','),
                 sum(QStringLiteral("qty")), sum(QStringLiteral("qty2")), sum(QStringLiteral("qty3")));
    // The comparison is strictly less than, so the cut-off is the first moment that no longer
    // counts.
    QVariantList params{req.icode.trimmed(), stockCutOff(QDateTime(req.asOn, QTime(0, 0)), false)};
    if (!req.skipBillNo.trimmed().isEmpty()) {
        // The bill is named by its number and code together.
        sql += QStringLiteral(" AND NOT (billno = ? AND tc = ?)");
        params << req.skipBillNo.trimmed() << req.skipTc.trimmed();
    }
    // Without code fields there is no grouping, and the statement yields a single total row.
    if (!fields.isEmpty()) {
        sql += QStringLiteral(" GROUP BY ") + fields.join(QLatin1Char(','));
        QStringList order;
        for (const QString &f : fields)
            order << d.orderBy(f);
        sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
    }
    QList<BatchBalance> out;
    SqlResult r = c.run(sql, params);
    while (r.next()) {
        BatchBalance b;
        for (int i = 0; i < n; ++i)
            b.fields << toText(r.value(i)).trimmed();
        // A sum over no rows is NULL: an item without rows has no line.
        if (n == 0 && r.value(0).isNull()) break;
        // With n = 2 the fields are values 0 and 1 and the sums 2, 3 and 4. Adding 0.0 turns a
        // negative zero into a plain one.
        b.qty = {toNumber(r.value(n)) + 0.0, toNumber(r.value(n + 1)) + 0.0, toNumber(r.value(n + 2)) + 0.0};
        out << b;
    }
    return out;
}

} // namespace drav
