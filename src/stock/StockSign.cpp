#include "stock/StockSign.h"

#include "core/settings/SettingsStore.h"

namespace drav {

QString normalizedMark(const QString &mark)
{
    return mark.trimmed().toUpper();
}

int riSign(const QString &ri)
{
    const QString r = normalizedMark(ri);
    if (r == QLatin1String("R") || r == QLatin1String("S")) return 1;
    if (r == QLatin1String("I")) return -1;
    return 0;
}

int stockSign(const QString &ri, const QString &cancel)
{
    return normalizedMark(cancel) == QLatin1String("Y") ? 0 : riSign(ri);
}

QString stockSignSql(const QString &kind, const QString &table)
{
    // Writers store both marks trimmed and in capitals, and text compares case-blind, so plain comparisons
    // read them as the C++ rule does (and a report over every row stays a plain scan).
    const QString ri = QStringLiteral("%1.ri").arg(table);
    const QString live = QStringLiteral("WHEN %1.\"cancel\" = 'Y' THEN 0 ").arg(table);
    const QString k = normalizedMark(kind);
    if (k.isEmpty())
        return QStringLiteral("(CASE %1WHEN %2 = 'R' OR %2 = 'S' THEN 1 WHEN %2 = 'I' THEN -1 ELSE 0 END)")
            .arg(live, ri);
    if (k == QLatin1String("R"))
        return QStringLiteral("(CASE %1WHEN %2 = 'R' OR %2 = 'S' THEN 1 ELSE 0 END)").arg(live, ri);
    if (k == QLatin1String("I"))
        return QStringLiteral("(CASE %1WHEN %2 = 'I' THEN 1 ELSE 0 END)").arg(live, ri);
    return {};
}

QString getStoreStockSignExpr(const QString &kind)
{
    return stockSignSql(kind, QStringLiteral("StoreBillTr"));
}

} // namespace drav
