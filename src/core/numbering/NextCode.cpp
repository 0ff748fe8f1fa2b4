#include "core/numbering/NextCode.h"

#include "core/AppError.h"

#include <algorithm>

namespace drav {

namespace {

// A tail reads as a number: blanks at either end, an optional sign, digits with at most one point.
bool readsAsNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) ++i;
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit())
            ++digits;
        else if (c == QLatin1Char('.') && ++points == 1)
            continue;
        else
            return false;
    }
    return digits > 0;
}

} // namespace

std::optional<QString> tryNextCode(const QString &code)
{
    const qsizetype n = code.size();
    QString tail;
    bool signSeen = false;
    qsizetype i = 1;
    for (; i <= n; ++i) {
        const QString last = code.right(i);
        if (!readsAsNumber(last)) break;
        const QChar c = code.at(n - i);
        if (c == QLatin1Char('.') || c == QLatin1Char('-'))
            signSeen = true;
        else
            tail = last;
    }
    if (signSeen) --i;
    if (tail.isEmpty()) return code;
    const QString prefix = code.left(n + 1 - i);
    // The tail proper: the digits after the prefix, so "A-12" keeps its "-" in the prefix.
    const QString digits = code.mid(prefix.size());
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == QLatin1Char('0'))
        ++zeros;
    bool ok = false;
    const qulonglong value = digits.mid(zeros).isEmpty() ? 0 : digits.mid(zeros).toULongLong(&ok);
    if (!ok && zeros < digits.size()) return code; // a tail with a point or sign inside: left as it is
    QString next = digits.left(zeros) + QString::number(value + 1);
    if (next.size() > digits.size()) {
        // The width would grow: keeping the last characters would wrap the series to zeros.
        if (next.right(digits.size()).toULongLong() <= value) return std::nullopt;
        next = next.right(digits.size());
    }
    return prefix + next;
}

std::optional<QString> tryNextCodeInRun(const QString &code, qsizetype width)
{
    if (width <= 0 || code.size() < width) return std::nullopt;
    const QString run = code.right(width);
    if (!std::all_of(run.cbegin(), run.cend(), [](QChar c) { return c.isDigit(); })) return std::nullopt;
    const std::optional<QString> next = tryNextCode(run);
    if (!next) return std::nullopt;
    return code.left(code.size() - width) + *next;
}

QString nextCode(const QString &code)
{
    const auto next = tryNextCode(code);
    if (!next)
        throw AppError(ErrExhausted,
                       QStringLiteral("No new number can be generated in series ") + code.trimmed());
    return *next;
}

} // namespace drav
