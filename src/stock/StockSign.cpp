#include "stock/StockSign.h"

#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"

namespace drav {

namespace {

// The factor over RI and cancel, with the further reasons a row does not count (`notCounted`, may be empty).
QString factorSql(const QString &kind, const QString &table, const QString &notCounted)
{
    // Writers store the marks trimmed and in capitals, and text compares case-blind, so plain comparisons
    // read them as the C++ rule does (and a report over every row stays a plain scan).
    const QString ri = QStringLiteral("%1.ri").arg(table);
    QString dead = QStringLiteral("%1.\"cancel\" = 'Y'").arg(table);
    if (!notCounted.isEmpty()) dead += QStringLiteral(" OR ") + notCounted;
    const QString live = QStringLiteral("WHEN %1 THEN 0 ").arg(dead);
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

} // namespace

QString normalizedMark(const QString &mark)
{
    return mark.trimmed().toUpper();
}

bool tcKeepsOutOfStock(const QString &tc)
{
    return normalizedMark(tc) == QLatin1String("OS");
}

int riSign(const QString &ri)
{
    const QString r = normalizedMark(ri);
    if (r == QLatin1String("R") || r == QLatin1String("S")) return 1;
    if (r == QLatin1String("I")) return -1;
    return 0;
}

int stockSign(const QString &ri, const QString &cancel, const QString &tc, bool outOfStockHand)
{
    if (normalizedMark(cancel) == QLatin1String("Y") || tcKeepsOutOfStock(tc) || outOfStockHand) return 0;
    return riSign(ri);
}

QString stockSignSql(const QString &kind, const QString &table, bool markedRowsCount)
{
    QString notCounted = QStringLiteral("%1.tc = 'OS'").arg(table);
    if (!markedRowsCount)
        notCounted += QStringLiteral(" OR COALESCE(%1.notIncludeinStockHand, 0) <> 0").arg(table);
    return factorSql(kind, table, notCounted);
}

QString getStoreStockSignExpr(const QString &kind)
{
    return factorSql(kind, QStringLiteral("StoreBillTr"), {});
}

bool isOpdVkStrOn()
{
    return settingOn(QStringLiteral("syopdVKStr"));
}

} // namespace drav
