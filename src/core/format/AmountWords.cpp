#include "core/format/AmountWords.h"

#include "core/AppState.h"
#include "core/format/NumberFormat.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/TypedSettings.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

QString word(int n)
{
    static const char *const small[] = {"",         "One",      "Two",     "Three",   "Four",    "Five",
                                        "Six",      "Seven",    "Eight",   "Nine",    "Ten",     "Eleven",
                                        "Twelve",   "Thirteen", "Forteen", "Fifteen", "Sixteen", "Seventeen",
                                        "Eighteen", "Nineteen", "Twenty"};
    static const char *const tens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                       "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    if (n >= 0 && n <= 20) return QString::fromLatin1(small[n]);
    if (n == 100) return QStringLiteral("Hundred");
    if (n % 10 == 0 && n < 100) return QString::fromLatin1(tens[n / 10]);
    return {};
}

// 0 to 99.
QString sayTwo(int n)
{
    if (n <= 0) return {};
    if (n <= 20) return word(n);
    const QString t = word(n / 10 * 10);
    return n % 10 ? t + QLatin1Char(' ') + word(n % 10) : t;
}

// 0 to 999, for international grouping; 100 is said "Hundred", not "One Hundred".
QString sayThree(int n)
{
    if (n <= 20) return sayTwo(n);
    const int h = n / 100;
    const int r = n % 100;
    if (r == 0) return h > 1 ? word(h) + QStringLiteral(" Hundred ") : QStringLiteral("Hundred");
    return (h > 0 ? word(h) + QStringLiteral(" Hundred ") : QString()) + sayTwo(r);
}

// The digits before the point of a positive amount (1 below one).
int intDigits(double x)
{
    return x < 1 ? 1 : int(std::floor(std::log10(x))) + 1;
}

// The plain general form: whole numbers without a point, others with their significant decimals (fifteen
// significant digits, so 0.1 + 0.2 is said as 0.3 and a third decimal is cut off, not rounded).
QString generalForm(double x)
{
    if (x == std::floor(x)) return QString::number(x, 'f', 0);
    QString t = QLocale::c().toString(x, 'f', std::max(0, 15 - intDigits(x)));
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

// The digits of the figure a print states for an amount (fmtAmount's, two decimals, no sign or commas).
QString figureDigits(double x)
{
    QString t = fmtAmount(x, AmountFormat{.showZero = true, .decimals = 2, .noGrouping = true});
    if (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
    return t;
}

// The whole rupees in words, digits as text without leading zeros. Past the last group's name the digits
// above it are said the same way and named by it ("One Thousand Shankh"), so no amount loses its top.
QString sayWhole(const QString &digits, bool indian)
{
    static const char *const indianGroups[] = {" Thousand ", " Lakh ", " Crore ", " Arab ",
                                               " Kharab ",   " Neel ", " Padma ", " Shankh "};
    static const char *const internationalGroups[] = {" Thousand ", " Million ",     " Billion ",
                                                      " Trillion ", " Quadrillion ", " Quintillion "};
    QString out;
    auto add = [&out](int value, const QString &said, const char *group) {
        if (value > 0) out += said + QLatin1String(group);
    };
    // The groups above the hundreds, lowest first: two digits each the Indian way, three the other.
    const int width = indian ? 2 : 3;
    const int named = indian ? 8 : 6;
    const char *const *groups = indian ? indianGroups : internationalGroups;
    const qsizetype below = std::min<qsizetype>(digits.size(), 3);
    QString above = digits.left(digits.size() - below);
    QStringList said; // highest first
    for (int g = 0; g < named && !above.isEmpty(); ++g) {
        const bool top = g == named - 1;
        const qsizetype take = top ? above.size() : std::min<qsizetype>(above.size(), width);
        const QString part = above.right(take);
        above.chop(take);
        QString words;
        if (part.size() > width) {
            words = sayWhole(part, indian).trimmed();
        } else {
            const int v = part.toInt();
            words = v > 0 ? (indian ? sayTwo(v) : sayThree(v)) : QString();
        }
        if (!words.isEmpty()) said.prepend(words + QLatin1String(groups[g]));
    }
    out = said.join(QString());
    const QString last = digits.right(below).rightJustified(3, QLatin1Char('0'));
    const int h = last.left(1).toInt();
    add(h, word(h), " Hundred ");
    out += sayTwo(last.mid(1).toInt());
    return out;
}

// The words of an amount written as decimal digits ("1000000000000000.38"): the rupees from the digits
// before the point, the paise as a whole number from the first two after it. Nothing goes back through a
// double, so the words say the digits exactly at any size.
QString sayDigits(const QString &text, bool negative, const QString &subUnit, bool indian)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot >= 0 ? text.left(dot) : text;
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const int paise = dot >= 0 ? (text.mid(dot + 1, 2) + QStringLiteral("00")).left(2).toInt() : 0;
    QString out = sayWhole(whole, indian);
    if (paise > 0)
        out += QStringLiteral(" and ") + sayTwo(paise) + QLatin1Char(' ') + subUnit + QLatin1Char(' ');
    return (negative ? QStringLiteral("Neg. ") : QString()) + out;
}

// The sub-unit name: with givenName the name given (trimmed, "in Decimal" when blank), otherwise the setting
// "sycurrcent" when set, else the name given.
QString settledSubUnit(const QString &subUnit, bool givenName)
{
    if (givenName) return subUnit.trimmed().isEmpty() ? QStringLiteral("in Decimal") : subUnit.trimmed();
    const QString cent = settingText(QStringLiteral("sycurrcent"));
    return cent.trimmed().isEmpty() ? subUnit : cent;
}

} // namespace

QString sayAmount(double amount, const QString &subUnit, bool indian)
{
    if (amount == 0) return QStringLiteral(" Zero ");
    const double x = std::fabs(amount);
    // Past 13 digits of rupees fifteen significant digits leave fewer than two for the paise, and the
    // shortest digits that read back as the amount may hold one ("...000.4" for a figure of ...000.38):
    // there the paise are the figure's own.
    return sayDigits(intDigits(x) > 13 ? figureDigits(x) : generalForm(x), amount < 0, subUnit, indian);
}

WordsResult amtInWordsEx(double amount, const QString &subUnit, bool givenName)
{
    WordsResult r;
    r.indian = lakhGrouping();
    r.subUnit = settledSubUnit(subUnit, givenName);
    r.words = sayAmount(amount, r.subUnit, r.indian);
    return r;
}

QString printedAmountInWords(double amount, const QString &subUnit)
{
    // Said from the figure's digits, so a rounding that carries into the rupees carries in the words too.
    const QString digits = figureDigits(amount);
    if (std::none_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        return QStringLiteral(" Zero ");
    return sayDigits(digits, amount < 0, settledSubUnit(subUnit, false), lakhGrouping());
}

QString getCurrName()
{
    const QString name = settingText(QStringLiteral("sycurrsname"));
    return name.trimmed().isEmpty() ? QStringLiteral("   ") : name + QLatin1Char(' ');
}

QString getCurrSymbol()
{
    return settingText(QStringLiteral("sycurrsymb")).trimmed();
}

} // namespace drav
