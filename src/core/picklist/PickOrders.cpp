/*
 * Turns the compact texts that describe a pick list into values a grid can use: the orders on
 * offer, the column to search, and column widths and captions. The functions hold no state and do
 * not depend on one another's calls. Malformed entries are dropped or fall back to a default, and
 * nothing is raised for them.
 */
#include "core/picklist/PickOrders.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace drav {

QList<PickOrder> parseOrders(const QString &ordstr, bool expressionFirst)
{
    QList<PickOrder> out;
    const QStringList entries = ordstr.trimmed().split(QLatin1Char('`'));
    for (const QString &raw : entries) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty()) continue;
        // The first "||" alone divides an entry, so in the name-first form "Full||a||b" keeps
        // "a||b" whole as its expression.
        const int bars = entry.indexOf(QLatin1String("||"));
        PickOrder o;
        if (bars < 0) {
            o.name = o.expression = entry;
        } else {
            const QString first = entry.left(bars).trimmed();
            const QString second = entry.mid(bars + 2).trimmed();
            o.name = expressionFirst ? second : first;
            o.expression = expressionFirst ? first : second;
        }
        out << o;
    }
    return out;
}

int findOrder(const QList<PickOrder> &orders, const QString &name)
{
    const QString n = name.trimmed();
    // A blank name finds nothing, even if an entry such as "||code" has produced an order with a
    // blank name.
    if (n.isEmpty()) return -1;
    for (int i = 0; i < orders.size(); ++i)
        if (orders.at(i).name.trimmed().compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString searchColumnOf(const QString &expression)
{
    const QString e = expression.trimmed();
    // The test is for a comma anywhere, so a function call with two arguments also counts as
    // several columns.
    if (e.contains(QLatin1Char(','))) return {};
    const int dot = e.indexOf(QLatin1Char('.'));
    return dot >= 0 ? e.mid(dot + 1).trimmed() : e;
}

namespace {

// A whole number within [low, high] (a fraction is cut, as the set-ups were always read); nothing for a
// text that is no number or lies outside, so no stored value can overflow the conversion.
std::optional<int> boundedInt(const QString &text, int low, int high)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The upper test allows for the cut: with a high of 30000, 30000.7 passes and becomes 30000,
    // while 30001 fails. Adding 1 as a double keeps the largest int from overflowing.
    if (!ok || !std::isfinite(v) || v < low || v >= double(high) + 1) return std::nullopt;
    return int(v);
}

} // namespace

QMap<int, int> parseDefLens(const QString &deflens, int firstColumn)
{
    QMap<int, int> out;
    const QStringList parts = deflens.split(QLatin1Char('~'));
    if (deflens.trimmed().isEmpty() || parts.isEmpty()) return out;
    // The count never reads past the pairs the text holds.
    const int pairs = std::min(boundedInt(parts.first(), 0, std::numeric_limits<int>::max()).value_or(0),
                               int(parts.size() / 2));
    for (int i = 0; i < pairs; ++i) {
        const int at = 1 + 2 * i;
        // An even number of parts, as in "2~0~1200~3", leaves the last column without a width
        // although the division still counts it as a pair.
        if (at + 1 >= parts.size()) break;
        const auto col = boundedInt(parts.at(at), firstColumn, kMaxDefLenColumn + firstColumn);
        const auto width = boundedInt(parts.at(at + 1), 1, kMaxDefLenWidth);
        if (!col || !width) continue;
        // With firstColumn 1, "1~3~900" stores 900 under column 2. A column given twice keeps the
        // later width.
        out.insert(*col - firstColumn, *width);
    }
    return out;
}

int widthForSize(int size)
{
    // Sizes from 4 to 40 scale, so 10 gives 1200; a size of 0 or below gets the same 400 as other
    // small ones.
    if (size > 40) return 4500;
    if (size < 4) return 400;
    return size * 120;
}

QString shortCaption(const QString &caption)
{
    const int dot = caption.indexOf(QLatin1Char('.'));
    if (dot < 0) return caption;
    const QString rest = caption.mid(dot + 1);
    // Just the first dot counts, so "a.b.c" becomes "b.c".
    return rest.trimmed().isEmpty() ? caption : rest;
}

} // namespace drav
