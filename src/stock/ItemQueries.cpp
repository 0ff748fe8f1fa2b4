/*
 * Reads two single figures about an item straight from billtr, the signed sum of one batch and the
 * latest rate under a transaction code, each with one statement that writes nothing.
 */
#include "stock/ItemQueries.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Dialect.h"
#include "stock/BatchDetail.h"
#include "stock/StockSign.h"

namespace drav {

double getItemQtySum(const QString &icode, const QString &batch, const QString &skipBillNo, bool skipOpening,
                     Connection *conn)
{
    Connection &c = connOrMain(conn);
    SqlPart cond{QStringLiteral(" icode = ? and codefld1 = ? "), {rtrim(icode), rtrim(batch)}};
    // The bill is left out by its number alone, whatever its transaction code; a blank number
    // leaves nothing out.
    if (!skipBillNo.trimmed().isEmpty()) appendCond(cond, QStringLiteral("billno <> ?"), {rtrim(skipBillNo)});
    if (skipOpening) appendCond(cond, QStringLiteral("tc not in ('IO','CO')"));
    // A batch without rows sums to NULL, which COALESCE turns into 0. Rounding to three decimals
    // makes 1 received less ten issues of 0.1 read 0.
    return firstNumber(c,
                       QStringLiteral("select round(COALESCE(sum(qty * %1),0),3) from billtr where %2")
                           .arg(stockSignSql({}, QStringLiteral("billtr")), cond.sql),
                       cond.params);
}

double getLastRate(const QString &icode, TxCode tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    return firstNumber(
        c,
        // A cancelled line is no purchase (nor sale): its rate is never the last.
        QStringLiteral("select rate from billtr where icode = ? and tc = ? and %3 order by %1, %2 limit 1")
            .arg(c.dialect().orderBy(date, false), c.dialect().orderBy(QStringLiteral("billno"), false),
                 liveRowSql()),
        {rtrim(icode), txCodeText(tc)});
}

} // namespace drav
