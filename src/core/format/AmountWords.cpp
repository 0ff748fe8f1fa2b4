#include "core/format/AmountWords.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/TypedSettings.h"

#include <QLocale>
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

// The plain general form: whole numbers without a point, others with their significant decimals. Past 13
// digits of rupees fifteen significant digits leave fewer than two for the paise: there the shortest digits
// that read back as the amount are taken, the paise as typed (and as a figure rounded from them shows).
QString generalForm(double x)
{
    if (x == std::floor(x)) return QString::number(x, 'f', 0);
    const int intDigits = x < 1 ? 1 : int(std::floor(std::log10(x))) + 1;
    QString t = QLocale::c().toString(
        x, 'f', intDigits > 13 ? QLocale::FloatingPointShortest : std::max(0, 15 - intDigits));
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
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

} // namespace

QString sayAmount(double amount, const QString &subUnit, bool indian)
{
    QString prefix;
    if (amount < 0) {
        prefix = QStringLiteral("Neg. ");
        amount = -amount;
    }
    if (amount == 0) return QStringLiteral(" Zero ");
    const QString text = generalForm(amount);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot >= 0 ? text.left(dot) : text;
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const QString frac =
        dot >= 0 ? (text.mid(dot + 1, 2) + QStringLiteral("00")).left(2) : QStringLiteral("00");
    QString out = sayWhole(whole, indian);
    const int f = frac.toInt();
    if (f > 0) out += QStringLiteral(" and ") + sayTwo(f) + QLatin1Char(' ') + subUnit + QLatin1Char(' ');
    return prefix + out;
}

WordsResult amtInWordsEx(double amount, const QString &subUnit, bool givenName)
{
    WordsResult r;
    r.indian = lakhGrouping();
    if (givenName) {
        r.subUnit = subUnit.trimmed().isEmpty() ? QStringLiteral("in Decimal") : subUnit.trimmed();
    } else {
        const QString cent = settingText(QStringLiteral("sycurrcent"));
        r.subUnit = cent.trimmed().isEmpty() ? subUnit : cent;
    }
    r.words = sayAmount(amount, r.subUnit, r.indian);
    return r;
}

QString printedAmountInWords(double amount, const QString &subUnit)
{
    return amtInWords(roundTo(amount, 2), subUnit);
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
