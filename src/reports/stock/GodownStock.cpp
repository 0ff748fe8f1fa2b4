/*
 * Sums one item's signed stock rows per godown up to the end of a day and, on request, adds the
 * godowns of the master that have no such rows, with a balance of 0.
 */
#include "reports/stock/GodownStock.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

#include "core/db/DbAccess.h"
#include "stock/StockSign.h"
#include <algorithm>

namespace drav {

QList<GodownBalance> godownStock(const QString &icode, const QDate &asOn, bool everyGodown, Connection *conn)
{
    Connection &c = connOrMain(conn);
    QList<GodownBalance> out;
    // MAX in the name's subquery gives one name or null, so a code with several master rows, or
    // none, still yields a single line. The date bound is strict: for 5 March it is 6 March 00:00,
    // so a row stamped 23:59 on the 5th counts.
    SqlResult q =
        c.run(QStringLiteral("SELECT billtr.godowncode, (SELECT MAX(g.name) FROM godownmast g WHERE "
                             "g.code = billtr.godowncode), SUM(billtr.qty * %1) FROM billtr "
                             "WHERE billtr.icode = ? AND billtr.\"date\" < ? GROUP BY billtr.godowncode "
                             "ORDER BY %2")
                  .arg(stockSignSql(), c.dialect().orderBy(QStringLiteral("billtr.godowncode"))),
              {rtrim(icode), QDateTime(asOn.addDays(1), QTime(0, 0))});
    while (q.next())
        out << GodownBalance{toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(),
                             toNumber(q.value(2))};
    if (!everyGodown) return out;
    SqlResult all = c.run(QStringLiteral("SELECT code, name FROM godownmast ORDER BY name"));
    while (all.next()) {
        const QString code = toText(all.value(0)).trimmed();
        // Both codes are trimmed and compared in any case, so a master code "g1" is not added
        // again after rows that carry "G1".
        const bool listed = std::any_of(out.cbegin(), out.cend(), [&code](const GodownBalance &g) {
            return g.code.compare(code, Qt::CaseInsensitive) == 0;
        });
        if (!listed) out << GodownBalance{code, toText(all.value(1)).trimmed(), 0};
    }
    return out;
}

} // namespace drav
