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

// The plain general form: whole numbers without a point, others with their significant decimals.
QString generalForm(double x)
{
    if (x == std::floor(x)) return QString::number(x, 'f', 0);
    const int intDigits = x < 1 ? 1 : int(std::floor(std::log10(x))) + 1;
    QString t = QLocale::c().toString(x, 'f', std::max(0, 15 - intDigits));
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

int digitsAt(const QString &s, int from, int count)
{
    return s.mid(from - 1, count).toInt();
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
    const QString text = QLatin1Char('0') + generalForm(amount);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot > 0 ? text.left(dot) : text;
    const QString frac =
        dot > 0 ? (text.mid(dot + 1, 2) + QStringLiteral("00")).left(2) : QStringLiteral("00");
    whole = whole.rightJustified(11, QLatin1Char('0')).right(11);
    QString out;
    auto add = [&](int value, const QString &said, const char *group) {
        if (value > 0) out += said + QLatin1String(group);
    };
    if (indian) {
        const char *const groups[] = {" Arab ", " Crore ", " Lakh ", " Thousand "};
        for (int g = 0; g < 4; ++g) {
            const int v = digitsAt(whole, 1 + 2 * g, 2);
            add(v, sayTwo(v), groups[g]);
        }
        const int h = digitsAt(whole, 9, 1);
        add(h, word(h), " Hundred ");
        out += sayTwo(digitsAt(whole, 10, 2));
    } else {
        whole.prepend(QLatin1Char('0'));
        const char *const groups[] = {" Billion ", " Million ", " Thousand "};
        for (int g = 0; g < 3; ++g) {
            const int v = digitsAt(whole, 1 + 3 * g, 3);
            add(v, sayThree(v), groups[g]);
        }
        const int h = digitsAt(whole, 10, 1);
        add(h, word(h), " Hundred ");
        out += sayTwo(digitsAt(whole, 11, 2));
    }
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
