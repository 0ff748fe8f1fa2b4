/*
 * Converts loosely typed values, such as those read from a database, to text, numbers, flags and
 * dates and back, and pads, trims and rounds them for output. Conversions look at the QVariant's
 * type first and fall back to parsing its text, through parseAmount for numbers and parseDateTime
 * for dates. Stored dates take a quick fixed-position path, parseIsoParts, before the list of
 * general formats is tried. The date parser keeps its last answer per thread.
 */
#include "core/Utility.h"

#include "core/CodeText.h"
#include "core/SentenceText.h"
#include "core/StoredMoment.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace drav {

// Dates and doubles are written by this program's own routines, so a date keeps the stored form
// and a double never gets an exponent, which parseAmount would refuse.
QString toText(const QVariant &value, const QString &def)
{
    if (!value.isValid() || value.isNull()) return def;
    if (value.typeId() == QMetaType::QDateTime) return isoDateTime(value.toDateTime());
    if (value.typeId() == QMetaType::Double) return plainDecimalText(value.toDouble());
    return value.toString();
}

double toNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::Bool:
        // True counts as -1 here, not 1, so a sum or comparison over flags must expect the
        // negative value.
        return value.toBool() ? -1.0 : 0.0;
    default:
        break;
    }
    // Text that is no amount becomes 0, so a caller that must tell a bad entry from a real zero
    // has to call parseAmount itself.
    return parseAmount(value.toString()).valueOr(0.0);
}

bool toFlag(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return false;
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || isYes(t)) return true;
        if (t.isEmpty() || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        // Numeric text counts by its value: "-1" and "2" are true, "0" and "0.00" false. Other
        // words parse to 0 and so are false.
        return toNumber(value) != 0.0;
    }
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    return toNumber(value) != 0.0;
}

// The default is returned for a null value and also for one that holds no valid date.
QDateTime toDateTime(const QVariant &value, const QDateTime &def)
{
    if (!value.isValid() || value.isNull()) return def;
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? dt : def;
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : def;
    }
    default: {
        const QDateTime dt = parseDateTime(value.toString());
        return dt.isValid() ? dt : def;
    }
    }
}

bool isYes(const QString &text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Doubles each single quote so the text can stand inside a quoted SQL literal; the enclosing
// quotes are not added.
QString sqlStr(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString fixQuote(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1Char('`'));
}

QString getSpaces(int count)
{
    return count > 0 ? QString(count, QLatin1Char(' ')) : QString();
}

QString alignLeft(const QVariant &value, int width)
{
    const QString t = toText(value);
    if (width <= 0) return {};
    return t.size() >= width ? t.left(width) : t + getSpaces(width - int(t.size()));
}

// Text that is too long loses its end, not its start, just as in alignLeft: "12345" at width 3
// gives "123".
QString alignRight(const QVariant &value, int width)
{
    const QString t = toText(value);
    if (width <= 0) return {};
    return t.size() >= width ? t.left(width) : getSpaces(width - int(t.size())) + t;
}

QString alignCentre(const QVariant &value, int width)
{
    const QString t = toText(value);
    if (width <= 0) return {};
    if (t.size() >= width) return t.left(width);
    const int free = width - int(t.size());
    const int left = free / 2;
    // An odd blank goes to the right: "ab" at width 5 gets one space before and two after.
    return getSpaces(left) + t + getSpaces(free - left);
}

// Drops the same blanks as codeText, but at the right end only; leading ones stay.
QString rtrim(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && isCodeBlank(text.at(n - 1)))
        --n;
    return text.left(n);
}

QString upperTrimmed(const QString &text)
{
    if (text.isEmpty()) return text;
    // Text that is already ASCII, without small letters or outer blanks, is returned as it is,
    // which spares codeKey's work. One character outside that sends the whole text to codeKey.
    bool plain = !isCodeBlank(text.front()) && !isCodeBlank(text.back());
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        plain = c < 128 && !(c >= u'a' && c <= u'z');
    }
    return plain ? text : codeKey(text);
}

// Reads an amount as typed or printed: "1,250.50 Cr" gives -1250.5, and the same with Dr or no
// suffix is positive. Exponents and other letters are refused.
Result<double> parseAmount(QStringView text)
{
    QString t = text.trimmed().toString();
    bool negative = false;
    if (t.endsWith(QLatin1String("Cr"), Qt::CaseInsensitive)) {
        negative = true;
        t.chop(2);
    } else if (t.endsWith(QLatin1String("Dr"), Qt::CaseInsensitive)) {
        t.chop(2);
    }
    t = t.trimmed();
    if (t.startsWith(QLatin1Char('-'))) {
        // Flips the sign instead of setting it, so "-5 Cr" comes out as +5.
        negative = !negative;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    // Commas are dropped wherever they stand, so both 1,00,000 and 100,000 read as 100000.
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return Result<double>::failure(QStringLiteral("no number"));
    int dots = 0;
    int digits = 0;
    for (QChar c : t) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c.isDigit())
            ++digits;
        else
            return Result<double>::failure(QStringLiteral("not a number: ") + text.toString());
    }
    if (dots > 1 || digits == 0)
        return Result<double>::failure(QStringLiteral("not a number: ") + text.toString());
    // Brings "5." and ".5" to "5" and "0.5" before the conversion.
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return Result<double>::failure(QStringLiteral("not a number: ") + text.toString());
    return negative ? -v : v;
}

// Rounds halves away from zero, working on the digits without the sign. For 2.675 at 2 decimals
// the digits are 2675 and the exponent 0, so 3 are kept; the next is 5, 267 becomes 268, and
// 268e-2 reads back as 2.68.
double roundTo(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0.0) return x == 0.0 ? 0.0 : x;
    // Rounded on the decimal the value was typed as: its shortest round-trip digits (2.675 is stored as
    // 2.67499999..., 328342230.965 as 328342230.96499997, but both print back as typed). Exact at any size.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(text.substr(e + 1));
    // The digits kept: those before the point and `decimals` after it.
    const long kept = long(exponent) + 1 + decimals;
    // No digit lies beyond the wanted decimals, so the value goes back untouched.
    if (kept >= long(digits.size())) return x;
    std::string mantissa = kept > 0 ? digits.substr(0, std::size_t(kept)) : std::string();
    // When kept is 0 the first digit alone decides: 0.005 at 2 decimals becomes 0.01, 0.004
    // becomes 0. Below 0 the value is under a tenth of the last place and cannot round up.
    if (kept >= 0 && digits[std::size_t(kept)] >= '5') {
        int i = int(mantissa.size()) - 1;
        while (i >= 0 && mantissa[std::size_t(i)] == '9')
            mantissa[std::size_t(i--)] = '0';
        // When all kept digits were 9 the carry needs a new leading digit: 9.995 at 2 decimals
        // goes from 999 to 1000, that is 10.
        if (i >= 0)
            ++mantissa[std::size_t(i)];
        else
            mantissa.insert(mantissa.begin(), '1');
    }
    if (mantissa.empty()) return 0.0;
    const std::string rounded = (x < 0 ? "-" : "") + mantissa + "e" + std::to_string(-decimals);
    double r = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), r);
    return r == 0.0 ? 0.0 : r; // no negative zero
}

namespace {

// Writes value right to left, padded with zeros to width, and moves out past it. The value must
// not be negative, and digits beyond the width are lost.
void putDigits(QChar *&out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

// The digits of t from `from`, `count` long, as a number; -1 when one is not a digit.
int digitsAt(const QString &t, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and its "T" form, the way every stored date comes back, read without
// the general parser: saving a bill reads one per row. Invalid when the text has another shape.
StoredMoment parseIsoParts(const QString &t)
{
    // The length check comes first because the reads below use fixed positions up to 18.
    if (t.size() != 10 && t.size() != 19) return {};
    if (t.at(4) != u'-' || t.at(7) != u'-') return {};
    const QDate d(digitsAt(t, 0, 4), digitsAt(t, 5, 2), digitsAt(t, 8, 2));
    if (!d.isValid()) return {};
    if (t.size() == 10) return {d, QTime(0, 0)};
    if ((t.at(10) != u' ' && t.at(10) != u'T') || t.at(13) != u':' || t.at(16) != u':') return {};
    const QTime time(digitsAt(t, 11, 2), digitsAt(t, 14, 2), digitsAt(t, 17, 2));
    if (!time.isValid()) return {};
    return {d, time};
}

QDateTime parseIsoFast(const QString &t)
{
    return parseIsoParts(t).toDateTime();
}

} // namespace

QDateTime storedDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        // The type check above makes this cast valid; it reads the variant's own string without a
        // copy.
        const QDateTime dt = parseIsoFast(*static_cast<const QString *>(value.constData()));
        if (dt.isValid()) return dt;
    }
    return toDateTime(value);
}

StoredMoment storedMoment(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const StoredMoment m = parseIsoParts(*static_cast<const QString *>(value.constData()));
        if (m.isValid()) return m;
    }
    // Other types and shapes go the general way, so storedMoment and storedDateTime accept the
    // same values.
    return StoredMoment::of(toDateTime(value));
}

QString isoDateTime(const QDateTime &dt)
{
    if (!dt.isValid()) return QString();
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Such years do not fit the four digits putDigits writes, nor the 19 characters reserved
    // below.
    if (d.year() < 0 || d.year() > 9999) return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString out(19, Qt::Uninitialized);
    QChar *p = out.data();
    putDigits(p, d.year(), 4);
    *p++ = u'-';
    putDigits(p, d.month(), 2);
    *p++ = u'-';
    putDigits(p, d.day(), 2);
    *p++ = u' ';
    putDigits(p, t.hour(), 2);
    *p++ = u':';
    putDigits(p, t.minute(), 2);
    *p++ = u':';
    putDigits(p, t.second(), 2);
    return out;
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // Returns before the lookup, since lastText starts out empty and would match.
    if (t.isEmpty()) return {};
    // A voucher's lines and a bill's rows carry the same text: the last answer is kept. Making a local time
    // reads the time zone file, which costs more than the rest of a line's save.
    static thread_local QString lastText;
    static thread_local QDateTime lastValue;
    if (t == lastText) return lastValue;
    // A text that fails is remembered too: lastValue is then left invalid, and the next call with
    // that text skips all the formats.
    lastText = t;
    lastValue = parseIsoFast(t);
    if (lastValue.isValid()) return lastValue;
    static const char *const formats[] = {
        "yyyy-MM-dd HH:mm:ss",
        "yyyy-MM-ddTHH:mm:ss",
        "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss.zzz",
        "yyyy-MM-dd HH:mm",
        "yyyy-MM-dd",
        "dd/MMM/yyyy H:mm:ss",
        "dd/MMM/yyyy H:mm",
        "dd/MMM/yyyy",
        "dd/MM/yyyy H:mm:ss",
        "dd/MM/yyyy H:mm",
        "dd/MM/yyyy",
        "d/M/yyyy",
        "dd-MMM-yyyy",
        "dd-MM-yyyy",
    };
    const QLocale c = QLocale::c();
    // The first format that fits wins, and in the slashed forms the day comes before the month:
    // 03/04/2024 is 3 April. Month names are read in English through the C locale, whatever the
    // user's own.
    for (const char *f : formats) {
        lastValue = c.toDateTime(t, QString::fromLatin1(f));
        if (lastValue.isValid()) return lastValue;
    }
    return {};
}

} // namespace drav
