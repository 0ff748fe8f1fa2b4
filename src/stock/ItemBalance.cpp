#include "stock/ItemBalance.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "core/schema/Schema.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockGuard.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

// The signed sums of billtr per item as a code is compared (an older release's "IT09 " is IT09's), before
// the cut-off when one is given; joined to item by `itemCode`. The rows are summed by their stored code,
// which the item-code index serves, and only those sums by the rule.
QString balanceSums(const Dialect &d, bool dated)
{
    const QString s = stockSignSql();
    return QStringLiteral(
               "SELECT %3 AS icode, ROUND(SUM(r.b1), 3) AS b1, ROUND(SUM(r.b2), 3) AS b2, "
               "ROUND(SUM(r.b3), 3) AS b3 FROM (SELECT billtr.icode AS icode, "
               "SUM(billtr.qty * %1) AS b1, SUM(billtr.qty2 * %1) AS b2, SUM(billtr.qty3 * %1) AS b3 "
               "FROM billtr %2GROUP BY billtr.icode) r GROUP BY %3")
        .arg(s, dated ? QStringLiteral("WHERE billtr.\"date\" < ? ") : QString(),
             d.codeText(QStringLiteral("r.icode")));
}

QString itemCode(const Dialect &d)
{
    return d.codeText(QStringLiteral("item.code"));
}

} // namespace

int moveItemBalance(Connection &conn, const QString &itemCode, const StockQty &delta)
{
    StockHomeScope home(conn);
    // Stored rounded to the column's three decimals, as the rebuild sums them: 1 less ten sales of 0.1 is 0,
    // not 1.4e-16 (SQLite adds in binary floating point). "+ 0" turns SQLite's -0.0 into 0.
    return conn.execute(QStringLiteral("UPDATE item SET balance = ROUND(COALESCE(balance, 0) + ?, 3) + 0, "
                                       "balance2 = ROUND(COALESCE(balance2, 0) + ?, 3) + 0, "
                                       "balance3 = ROUND(COALESCE(balance3, 0) + ?, 3) + 0 WHERE code = ?"),
                        {delta.qty, delta.qty2, delta.qty3, itemCode.trimmed()});
}

void moveItemBalances(Connection &conn, const QList<QPair<QString, StockQty>> &deltas)
{
    StockHomeScope home(conn);
    constexpr int kChunk = 100;
    // PostgreSQL types the first row of the list; the later rows take its types.
    const bool pg = conn.isPostgresDb();
    QStringList rows;
    QVariantList params;
    const auto flush = [&] {
        if (rows.isEmpty()) return;
        conn.execute(QStringLiteral("UPDATE item SET balance = ROUND(COALESCE(balance, 0) + v.d1, 3) + 0, "
                                    "balance2 = ROUND(COALESCE(balance2, 0) + v.d2, 3) + 0, "
                                    "balance3 = ROUND(COALESCE(balance3, 0) + v.d3, 3) + 0 "
                                    "FROM (%1) v WHERE item.code = v.vcode")
                         .arg(rows.join(QStringLiteral(" UNION ALL "))),
                     params);
        rows.clear();
        params.clear();
    };
    for (const auto &[code, delta] : deltas) {
        if (delta.isZero()) continue;
        rows << (rows.isEmpty() && pg
                     ? QStringLiteral("SELECT CAST(? AS citext) AS vcode, CAST(? AS numeric) AS d1, "
                                      "CAST(? AS numeric) AS d2, CAST(? AS numeric) AS d3")
                 : rows.isEmpty() ? QStringLiteral("SELECT ? AS vcode, ? AS d1, ? AS d2, ? AS d3")
                                  : QStringLiteral("SELECT ?, ?, ?, ?"));
        params << code.trimmed() << delta.qty << delta.qty2 << delta.qty3;
        if (rows.size() == kChunk) flush();
    }
    flush();
}

QString tempItemBalTable()
{
    return QStringLiteral("tempitembal");
}

void updItemBalances(bool current, const QDateTime &date, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Transaction tx(c);
    StockHomeScope home(c);
    if (current) {
        // Saves of other PCs finish first and wait for this one, so none is lost between read and write.
        if (c.isPostgresDb()) c.execute(QStringLiteral("LOCK TABLE item IN SHARE ROW EXCLUSIVE MODE"));
        c.execute(QStringLiteral("UPDATE item SET balance = 0, balance2 = 0, balance3 = 0"));
        // Codes are compared by the code rule, so "a1" and "A1 " rows reach item "A1", as the check of the
        // kept figures counts them.
        // Each item's sums are found by a join of their own, which looks the sums up by the rule's key, and
        // the item updated by its stored code: a join of the updated table on the rule itself would read
        // every item's sums for every item.
        c.execute(
            QStringLiteral("UPDATE item SET balance = x.b1, balance2 = x.b2, balance3 = x.b3 FROM (SELECT "
                           "i.code AS code, s.b1, s.b2, s.b3 FROM item i JOIN (%1) s ON %2 = s.icode) x "
                           "WHERE item.code = x.code")
                .arg(balanceSums(c.dialect(), false), c.dialect().codeText(QStringLiteral("i.code"))));
    } else {
        static const TableDef def = tableFromSpecs(tempItemBalTable(),
                                                   {QStringLiteral("code,code char(20) not null"),
                                                    QStringLiteral("tmpbal,tmpbal decimal(20,3) null"),
                                                    QStringLiteral("tmpbal2,tmpbal2 decimal(20,3) null"),
                                                    QStringLiteral("tmpbal3,tmpbal3 decimal(20,3) null")},
                                                   TableScope::Temp);
        createWorkTable(c, def);
        c.execute(QStringLiteral("DELETE FROM ") + def.name);
        c.execute(QStringLiteral("INSERT INTO %1 (code, tmpbal, tmpbal2, tmpbal3) "
                                 "SELECT item.code, COALESCE(s.b1, 0), COALESCE(s.b2, 0), COALESCE(s.b3, 0) "
                                 "FROM item LEFT JOIN (%2) s ON %3 = s.icode")
                      .arg(def.name, balanceSums(c.dialect(), true), itemCode(c.dialect())),
                  {QDateTime(date.date().addDays(1), QTime(0, 0))});
    }
    tx.commit();
}

} // namespace drav
