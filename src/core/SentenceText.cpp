/*
 * Writes numbers without an exponent and joins two message parts into sentences. Both work on text
 * alone and keep no state.
 */
#include "core/SentenceText.h"

namespace drav {

QString plainDecimalText(double value)
{
    const QString general = QString::number(value, 'g', 15);
    const qsizetype e = general.indexOf(QLatin1Char('e'));
    if (e < 0) return general;
    // The general form's exponent written out: its digits stay, the point moves.
    QString mantissa = general.left(e);
    const int exponent = general.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative) mantissa.remove(0, 1);
    qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = mantissa.size();
    else
        mantissa.remove(point, 1);
    // How many digits stand before the point once the exponent is applied. 1.5e+20 has digits 15
    // and gives 21, so 19 zeros follow; 2.5e-07 gives -6, so six zeros go between "0." and 25.
    const qsizetype at = point + exponent;
    QString text;
    if (at <= 0)
        text = QStringLiteral("0.") + QString(-at, QLatin1Char('0')) + mantissa;
    else if (at >= mantissa.size())
        text = mantissa + QString(at - mantissa.size(), QLatin1Char('0'));
    else
        text = mantissa.left(at) + QLatin1Char('.') + mantissa.mid(at);
    return negative ? QLatin1Char('-') + text : text;
}

namespace {
// An empty part stays empty rather than becoming a lone stop, which lets joinSentences drop it
// without leaving a stray space.
QString endedSentence(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('?')) ||
        t.endsWith(QLatin1Char('!')) || t.endsWith(QLatin1Char(':')))
        return t;
    return t + QLatin1Char('.');
}
} // namespace

QString joinSentences(const QString &lead, const QString &detail)
{
    const QString a = endedSentence(lead), b = endedSentence(detail);
    if (b.isEmpty()) return a;
    if (a.isEmpty()) return b;
    return a + QLatin1Char(' ') + b;
}

} // namespace drav
