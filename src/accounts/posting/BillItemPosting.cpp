#include "accounts/posting/BillItemPosting.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

namespace drav {

QString stockFactorSql()
{
    return QStringLiteral(
        "(CASE WHEN UPPER(TRIM(COALESCE(\"cancel\",''))) = 'Y' THEN 0 "
        "WHEN UPPER(TRIM(ri)) IN ('R','S') THEN 1 WHEN UPPER(TRIM(ri)) = 'I' THEN -1 ELSE 0 END)");
}

void delBillItems(const QString &billNo, const QString &tc, const QString &icode, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString code = tc.trimmed().toUpper();
    const bool byItem = code == QLatin1String("CO") || code == QLatin1String("IO");
    const QString key = byItem ? QStringLiteral("icode") : QStringLiteral("billno");
    const QString rows = QStringLiteral("%1 = ? and tc = ?").arg(key);
    const QVariantList params{rtrim(byItem ? icode : billNo), rtrim(tc)};
    Transaction tx(c);
    if (tc != QLatin1String("OS")) {
        // Each item moves by the whole effect of its rows in one relative update.
        auto sumOf = [&](const QString &qty) {
            return QStringLiteral(
                       "(select COALESCE(sum(t.%1 * %2),0) from billtr t where t.icode = item.code and "
                       "t.%3 = ? and t.tc = ?)")
                .arg(qty, stockFactorSql(), key);
        };
        c.execute(
            QStringLiteral(
                "update item set balance = COALESCE(balance,0) - %1, balance2 = COALESCE(balance2,0) - %2, "
                "balance3 = COALESCE(balance3,0) - %3 where code in (select icode from billtr where %4)")
                .arg(sumOf(QStringLiteral("qty")), sumOf(QStringLiteral("qty2")),
                     sumOf(QStringLiteral("qty3")), rows),
            params + params + params + params);
    }
    c.execute(QStringLiteral("delete from billtr where ") + rows, params);
    tx.commit();
}

int getTcSign(const QString &tc)
{
    const QString c = tc.trimmed().toUpper();
    if (c == QLatin1String("SA") || c == QLatin1String("PR")) return -1;
    if (c == QLatin1String("ST") || c == QLatin1String("PU") || c == QLatin1String("SR")) return 1;
    msgBox(QStringLiteral("TC ") + tc + QStringLiteral(" not defined "), MsgButtons::Ok,
           MsgIcon::Exclamation);
    return 0;
}

int getRiSign(const QVariant &ri)
{
    const QString r = getStrVal(ri).trimmed().toUpper();
    if (r == QLatin1String("I")) return -1;
    if (r == QLatin1String("R") || r == QLatin1String("S")) return 1;
    return 0;
}

} // namespace drav
