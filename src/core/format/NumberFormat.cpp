/*
 * Turns amounts, quantities, dates and times into the text shown on screens and printouts, with
 * the rounding and log-on-hour rules that go with them. fmtAmount first settles kind, decimals and
 * fit, and then has the digits written by fixedText and grouped by groupDigits. A print layout's
 * date pattern is cut into pieces before anything is written, because the meaning of an "m"
 * depends on its neighbours. The working date is the one value kept between calls that callers can
 * change; the default grouping and the quantity decimals are asked from the settings.
 */
#include "core/format/NumberFormat.h"

#include "core/AppState.h"
#include "core/SentenceText.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/TypedSettings.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace drav {

namespace {

// Invalid until setWorkDate gets a valid date, which getWorkDate reads as "use today". A plain
// global with no lock.
QDate g_workDate;

// Keeps the last three digits together, then sets groups in front from right to left. "1234567"
// becomes "34,567" and then "12,34,567", or "1,234,567" the international way. The text must be
// digits alone: a sign or a point would be counted as a digit.
QString groupDigits(const QString &whole, bool international)
{
    if (whole.size() <= 3) return whole;
    QString out = whole.right(3);
    qsizetype rest = whole.size() - 3;
    const int step = international ? 3 : 2;
    while (rest > 0) {
        // The leading group may be short: "123456" ends with a single digit in front, "1,23,456".
        const qsizetype take = std::min<qsizetype>(step, rest);
        out.prepend(whole.mid(rest - take, take) + QLatin1Char(','));
        rest -= take;
    }
    return out;
}

// Rounds with roundTo first, so a half goes the way roundTo sends it. The C locale writes "." as
// the point and no group separators; fmtAmount and fmtMask count on both when they cut the text at
// the point.
QString fixedText(double x, int decimals)
{
    return QLocale::c().toString(roundTo(x, decimals), 'f', decimals);
}

// Counts commas by the Indian grouping: each threshold is the smallest amount that needs one more.
// 1234567 passes 1e3 and 1e5 and gives 2, as in 12,34,567.
int commaPlaces(double ax)
{
    int n = 0;
    for (double t : {1e3, 1e5, 1e7, 1e9})
        if (ax >= t) ++n;
    return n;
}

// Expects the text unsigned. With drCr the suffix alone tells the sign: -50 becomes "50 Cr".
QString withSign(const QString &text, bool negative, bool drCr)
{
    if (drCr) return text + (negative ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
    return negative ? QLatin1Char('-') + text : text;
}

// Splits a count of months into years and months: 29 gives "2.5 ". The blank behind a one-digit
// month keeps the points in line with "2.11" when right-aligned; the width test leaves it out.
QString monthsText(double x, int width)
{
    const long long months = std::llround(x);
    const long long m = months % 12;
    const QString mt = m < 10 ? QString::number(m) + QLatin1Char(' ') : QString::number(m);
    const QString text = QString::number((long long)std::trunc(x / 12)) + QLatin1Char('.') + mt;
    if (width > 0)
        return text.trimmed().size() > width ? QString(width, QLatin1Char('*')) : alignRight(text, width);
    return text;
}

// hour % 12 turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM gives 12, 3
// PM gives 15. Without a mark the hour stays as given.
int to24(int hour, const QString &amPm)
{
    const QString t = amPm.trimmed().toUpper();
    if (t == QLatin1String("AM")) return hour % 12;
    if (t == QLatin1String("PM")) return hour % 12 + 12;
    return hour;
}

} // namespace

bool intlCommas()
{
    return !lakhGrouping();
}

QString fmtAmount(const QVariant &value, const AmountFormat &format)
{
    return fmtAmount(value, format, intlCommas());
}

// Settles the layout first, dropping parts until the figure fits the width, and then writes the
// text from what is left. A months amount leaves through monthsText, so its text has no sign and
// showZero does not apply to it.
QString fmtAmount(const QVariant &value, const AmountFormat &f, bool international)
{
    // Removes the dust of binary arithmetic before the sign and the size are looked at: a leftover
    // of -1e-9 becomes 0.
    double x = roundTo(toNumber(value), 7);
    int kind = f.kind;
    int decimals = f.decimals;
    bool drCr = f.drCr;
    bool three = f.threeDecimals;
    // Months keep the -1, which adds nothing to the width count below. An explicit 0 turns a
    // standard amount into a whole number unless keepKind holds it.
    if (decimals == -1) {
        if (kind == AmtStandard)
            decimals = three ? 3 : 2;
        else if (kind != AmtMonths)
            decimals = 0;
    } else if (decimals == 0) {
        three = false;
        if (!f.keepKind) kind = AmtWhole;
    }
    bool grouping = !f.noGrouping;
    const int commas = grouping ? commaPlaces(std::fabs(x)) : 0;
    // Places needed besides the digits: the point with its decimals, three for " Dr" or " Cr", and
    // the commas.
    int n = (decimals > 0 ? decimals + 1 : 0) + (drCr ? 3 : 0) + commas;
    const double whole = std::round(x);
    // Measured on the signed number, so a minus takes a place: -1234 counts 5.
    const int digits = whole == 0.0 ? 0 : int(QString::number(whole, 'f', 0).size());
    if (f.width > 0) {
        // Each stage gives up one thing: Dr/Cr, commas, decimals, and at last the figure itself.
        // 1234567.89 with drCr needs 15 places. Width 12 drops the suffix ("12,34,567.89"), width
        // 10 the commas too ("1234567.89"), width 7 also the decimals ("1234568"), and width 6
        // gives stars, so a cut figure is not mistaken for a real one.
        for (int stage = 1; n + digits > f.width; ++stage) {
            if (stage == 1) {
                if (drCr) n -= 3;
                drCr = false;
            } else if (stage == 2) {
                if (grouping) n -= commas;
                grouping = false;
            } else if (stage == 3) {
                if (decimals > 0) {
                    n -= decimals + 1;
                    decimals = 0;
                    kind = AmtWhole;
                }
            } else {
                return QString(f.width, QLatin1Char('*'));
            }
        }
    }
    const bool negative = x < 0;
    x = std::fabs(x);
    QString text;
    if (kind == AmtMonths) {
        return monthsText(x, f.width);
    } else if (kind == AmtStandard) {
        // A standard amount kept at 0 decimals is written with one, so the text has a point for
        // the grouping below to cut at.
        const int shown = decimals == 0 ? 1 : decimals;
        text = fixedText(x, shown);
        // Tested on the rounded figure: -0.001 at two decimals counts as zero and prints blank or
        // "0.00", without a sign.
        if (roundTo(x, shown) == 0.0) {
            text = f.showZero ? text : QString();
        } else {
            if (grouping) {
                const qsizetype dot = text.indexOf(QLatin1Char('.'));
                text = groupDigits(text.left(dot), international) + text.mid(dot);
            }
            text = withSign(text, negative, drCr);
        }
    } else {
        // Whole numbers are written without grouping commas, whatever noGrouping says.
        text = QString::number(std::round(x), 'f', 0);
        if (std::round(x) == 0.0)
            text = f.showZero ? QStringLiteral("0") : QString();
        else
            text = withSign(text, negative, drCr);
    }
    return f.width > 0 ? alignRight(text, f.width) : text;
}

// With time the width is not looked at; the caller has to have room for the full form.
QString getDateFmt(bool withTime, int width)
{
    if (withTime) return QStringLiteral("dd/MMM/yyyy HH:mm");
    if (width >= 11) return QStringLiteral("dd/MMM/yyyy");
    if (width >= 8) return QStringLiteral("dd/MMM/yy");
    if (width >= 5) return QStringLiteral("dd/MM");
    return QStringLiteral("XXXX");
}

QString fmtDate(const QDateTime &dt, const QString &format)
{
    if (!dt.isValid()) return {};
    return QLocale::c().toString(dt, format);
}

// Adds midnight, so a time part in the format prints as zero hours. An invalid date makes an
// invalid date-time and so an empty text.
QString fmtDate(const QDate &d, const QString &format)
{
    return fmtDate(QDateTime(d, QTime(0, 0)), format);
}

namespace {

// One piece of a layout's date pattern: a run of one letter, a 12-hour mark, or text that prints as it is.
struct DatePiece {
    QChar letter; // 'd', 'm', 'y', 'h', 's'; 'a' a 12-hour mark; null for plain text
    qsizetype count = 0;
    QString text; // the plain text, or the morning and afternoon marks one after the other
};

// Reads the pattern from left to right; letters are stored in lower case, so later code compares
// one case only.
QList<DatePiece> datePieces(const QString &pattern)
{
    QList<DatePiece> pieces;
    // Joins neighbouring plain text into one piece, so "/" and a quoted word after it become a
    // single entry.
    const auto plain = [&pieces](const QString &text) {
        if (!pieces.isEmpty() && pieces.last().letter.isNull())
            pieces.last().text += text;
        else
            pieces << DatePiece{QChar(), 0, text};
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern.at(i).toLower();
        // Tested before the letter runs, otherwise the "m" of "AM/PM" would be read as a month.
        // The two marks are stored joined, "Am/Pm" as "AmPm", and fmtLayoutDate takes one half.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            pieces << DatePiece{u'a', 0, pattern.mid(i, 2) + pattern.mid(i + 3, 2)};
            i += 5;
        } else if (pattern.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            pieces << DatePiece{u'a', 0, QString(pattern.at(i)) + pattern.at(i + 2)};
            i += 3;
        } else if (QStringLiteral("dmyhs").contains(ch)) {
            qsizetype n = 1;
            while (i + n < pattern.size() && pattern.at(i + n).toLower() == ch)
                ++n;
            pieces << DatePiece{ch, n, {}};
            i += n;
        } else if (ch == u'"') {
            // A quote that is never closed takes the rest of the pattern as plain text.
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            plain(pattern.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? pattern.size() : end + 1;
        } else if (ch == u'\\' && i + 1 < pattern.size()) {
            // "\d" prints "d" instead of the day. A backslash at the very end fails the test above
            // and prints as itself.
            plain(pattern.mid(i + 1, 1));
            i += 2;
        } else {
            plain(pattern.mid(i, 1));
            ++i;
        }
    }
    return pieces;
}

// The letter of the nearest piece before (step -1) or after (step 1) piece i that is no plain text.
QChar neighbourLetter(const QList<DatePiece> &pieces, qsizetype i, int step)
{
    // Separators such as ":" are stepped over; a null letter comes back when the pattern ends
    // first.
    for (i += step; i >= 0 && i < pieces.size(); i += step)
        if (!pieces.at(i).letter.isNull()) return pieces.at(i).letter;
    return {};
}

// Pads with a zero to two digits for a doubled letter: 7 gives "07" for "dd" and "7" for "d".
QString twoOrOne(int value, qsizetype count)
{
    return count >= 2 ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value);
}

} // namespace

QString fmtLayoutDate(const QDateTime &dt, const QString &pattern)
{
    if (!dt.isValid()) return {};
    const QList<DatePiece> pieces = datePieces(pattern);
    // Looked up before writing, because the mark usually stands after the hour it changes.
    const bool twelveHours =
        std::any_of(pieces.cbegin(), pieces.cend(), [](const DatePiece &p) { return p.letter == u'a'; });
    const QLocale c = QLocale::c();
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const DatePiece &p = pieces.at(i);
        const QLocale::FormatType nameForm = p.count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat;
        switch (p.letter.unicode()) {
        case u'd':
            out += p.count >= 3 ? c.dayName(d.dayOfWeek(), nameForm) : twoOrOne(d.day(), p.count);
            break;
        case u'm':
            // In "dd/mm/yyyy hh:mm" the first "mm" stands between day and year and is the month;
            // the second follows the hour and is the minutes. Three or more letters are a month
            // name wherever they stand.
            if (p.count <= 2 &&
                (neighbourLetter(pieces, i, -1) == u'h' || neighbourLetter(pieces, i, 1) == u's'))
                out += twoOrOne(t.minute(), p.count);
            else
                out += p.count >= 3 ? c.monthName(d.month(), nameForm) : twoOrOne(d.month(), p.count);
            break;
        case u'y':
            // A single "y" prints two digits as well.
            out += p.count >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                                : twoOrOne(d.year() % 100, 2);
            break;
        case u'h': {
            // On the 12-hour clock midnight and noon are 12.
            const int hour = twelveHours ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
            out += twoOrOne(hour, p.count);
            break;
        }
        case u's':
            out += twoOrOne(t.second(), p.count);
            break;
        case u'a': {
            // Both marks have the same length, so the middle separates morning from afternoon.
            const qsizetype half = p.text.size() / 2;
            out += t.hour() < 12 ? p.text.left(half) : p.text.mid(half);
            break;
        }
        default:
            out += p.text;
        }
    }
    return out;
}

bool expiryWarns(const QString &cellText, const QDateTime &now)
{
    constexpr qint64 kWarningDays = 90;
    const QString t = cellText.trimmed();
    if (t.isEmpty()) return false;
    // As the date and month editors write an expiry.
    QDate expiry;
    // The first form that fits wins. "MMM/yyyy" has no day, so the date becomes the first of that
    // month.
    for (const char *fmt : {"dd/MMM/yyyy", "MMM/yyyy", "dd/MM/yyyy"})
        if (expiry = QLocale::c().toDate(t, QLatin1String(fmt)); expiry.isValid()) break;
    if (!expiry.isValid()) return true;
    // The expiry's midnight less the present moment, in days: whole days, and a part day unless it is
    // midnight now.
    const qint64 days = now.date().daysTo(expiry);
    // With 90 days to go, 00:00 does not warn and 00:01 does, since part of the ninetieth day is
    // gone.
    return days < kWarningDays || (days == kWarningDays && now.time() > QTime(0, 0));
}

bool isTimeInWindow(const QTime &now, int startHour, int startMinute, int endHour, int endMinute,
                    const QString &startAmPm, const QString &endAmPm)
{
    // Decided before the marks are read; otherwise a leftover "PM" start with an "AM" end would
    // shut out the morning.
    if (startHour == 0 && startMinute == 0 && endHour == 0 && endMinute == 0) return true;
    const QString startMark = startAmPm.trimmed().toUpper();
    const QString endMark = endAmPm.trimmed().toUpper();
    const int start = to24(startHour, startMark) * 60 + startMinute;
    const int t = now.hour() * 60 + now.minute();
    // An end marked neither AM nor PM falls on the next day: the window runs to the end of the day.
    if (endMark != QLatin1String("AM") && endMark != QLatin1String("PM")) return t >= start;
    const int end = to24(endHour, endMark) * 60 + endMinute;
    // An AM end after a start that is not marked AM falls on the next day too: a night window, which also
    // lets in the hours after midnight up to its end.
    const bool nextDay = endMark == QLatin1String("AM") && startMark != QLatin1String("AM");
    // 9 AM to 5 PM is 540 up to 1020 minutes, and 5:00 PM itself is outside. 10 PM to 6 AM goes to
    // the last line instead: from 1320 on, or before 360.
    if (!nextDay && start < end) return t >= start && t < end;
    // A window that ends where it starts covers the whole day.
    return t >= start || t < end;
}

bool isInTimeWindow(int startHour, int startMinute, int endHour, int endMinute, const QString &startAmPm,
                    const QString &endAmPm, Connection *conn)
{
    // Repeated here so that an unrestricted user costs no question to the server.
    if (startHour == 0 && startMinute == 0 && endHour == 0 && endMinute == 0) return true;
    return isTimeInWindow(getServerDate(conn).time(), startHour, startMinute, endHour, endMinute, startAmPm,
                          endAmPm);
}

// The result must fit an int; converting a larger double is undefined. Negative values go up
// toward zero: -2.5 gives -2.
int roundUpInt(double x)
{
    return int(std::ceil(x));
}
int fixInt(double x)
{
    return int(std::trunc(x));
}
// Both values pass through toNumber, so they compare as numbers whatever type the QVariants hold.
double maxNum(const QVariant &a, const QVariant &b)
{
    return std::max(toNumber(a), toNumber(b));
}
double minNum(const QVariant &a, const QVariant &b)
{
    return std::min(toNumber(a), toNumber(b));
}

// Until a date is set, today is read afresh at each call, so the result moves on at midnight.
// Setting an invalid date brings this back.
QDate getWorkDate()
{
    return g_workDate.isValid() ? g_workDate : QDate::currentDate();
}
void setWorkDate(const QDate &date)
{
    g_workDate = date;
}

// 01/01/1900 itself counts as no date. The blanks number 11, the length of "dd/MMM/yyyy", whatever
// the format.
QString fmtDateVal(const QVariant &value, const QString &format)
{
    const QDateTime dt = toDateTime(value);
    if (!dt.isValid() || dt.date() < QDate(1900, 1, 2)) return alignLeft(QString(), 11);
    return dt.toString(format);
}

// Scales the wanted places in front of the point, picks the whole number there and scales back.
// Halves are told apart by their distance from the floor, which works below zero too: -2.5 has
// floor -3, which is odd, and gives -2.
double roundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    const double floorPart = std::floor(scaled);
    // Within a tiny tolerance of one half the value is taken as a true half (12.5 from 0.125 * 100).
    if (std::fabs(scaled - floorPart - 0.5) < 1e-7) {
        const double even = std::fmod(floorPart, 2.0) == 0.0 ? floorPart : floorPart + 1.0;
        const double r = even / scale;
        // Turns a negative zero into a plain one, so no "-0" can reach the text.
        return r == 0.0 ? 0.0 : r;
    }
    const double r = std::round(scaled) / scale;
    return r == 0.0 ? 0.0 : r;
}

// The mask sets the fewest whole digits, not the most: a number longer than its mask is written in
// full.
QString fmtMask(double x, QStringView mask)
{
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? mask : mask.left(point);
    const QStringView frac = point < 0 ? QStringView() : mask.mid(point + 1);
    const int places = int(frac.size());
    // Places up to the last '0' are kept: "#0" gives 2, "##" gives 0 because lastIndexOf returns
    // -1.
    const int forcedPlaces = int(frac.lastIndexOf(QLatin1Char('0')) + 1);
    const int forcedWhole = int(whole.count(QLatin1Char('0')));
    const double r = roundTo(x, places);
    QString digits = fixedText(std::fabs(r), places); // "123.45", or "123" with no places
    QString intPart = places > 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    QString fracPart = places > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (fracPart.size() > forcedPlaces && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // The lone zero goes first and comes back only through a '0' in the mask, so 0.5 is ".5" with
    // "#.#" and "0.5" with "0.#".
    if (intPart == QLatin1String("0")) intPart.clear();
    while (intPart.size() < forcedWhole)
        intPart.prepend(QLatin1Char('0'));
    QString text = intPart;
    if (point >= 0) text += QLatin1Char('.') + fracPart;
    const bool zero = r == 0.0;
    // The sign comes from the rounded value, so -0.001 with two places shows no minus.
    return (r < 0 && !zero ? QStringLiteral("-") : QString()) + text;
}

QString plainNumber(double x)
{
    // Below the fifteenth decimal a shown number is the arithmetic's dust (0.1 + 0.2 - 0.3), not a figure.
    if (!std::isfinite(x) || std::abs(x) < 5e-16) return QStringLiteral("0");
    return plainDecimalText(x);
}

// Looks the column name up first among the names that are quantities everywhere, then among the
// item balances if the statement reads the item table, and last asks the setting for that kind of
// quantity.
int quantityPlaces(const QString &sql, const QString &column)
{
    enum Which { None, Qty, Qty2, PerPack };
    // Quantity columns that mean a quantity in every table that has them.
    static const QHash<QString, Which> anyTable = {
        {QStringLiteral("qty"), Qty},         {QStringLiteral("qty3"), Qty},
        {QStringLiteral("totqty"), Qty},      {QStringLiteral("billedqty"), Qty},
        {QStringLiteral("freeitemqty"), Qty}, {QStringLiteral("orgqty"), Qty},
        {QStringLiteral("orgqty3"), Qty},     {QStringLiteral("orgtotqty"), Qty},
        {QStringLiteral("qty2"), Qty2},       {QStringLiteral("qty2tot"), Qty2},
        {QStringLiteral("orgqty2"), Qty2},    {QStringLiteral("qtyperpack"), PerPack},
    };
    // An item's balances are quantities; the same names in the ledger table are amounts.
    static const QHash<QString, Which> itemTable = {
        {QStringLiteral("opbal"), Qty},    {QStringLiteral("balance"), Qty},
        {QStringLiteral("balance3"), Qty}, {QStringLiteral("tmpbal"), Qty},
        {QStringLiteral("tmpbal3"), Qty},  {QStringLiteral("reorder"), Qty},
        {QStringLiteral("maxlavel"), Qty}, {QStringLiteral("minlavel"), Qty},
        {QStringLiteral("opbal2"), Qty2},  {QStringLiteral("balance2"), Qty2},
        {QStringLiteral("tmpbal2"), Qty2},
    };
    const QString name = column.trimmed().toLower();
    Which which = anyTable.value(name, None);
    // The word must end after "item", so a longer table name that begins with it does not match.
    static const QRegularExpression fromItem(QStringLiteral(R"(\b(?:from|join)\s+item\b(?!\w))"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (which == None && itemTable.contains(name) && fromItem.match(sql).hasMatch())
        which = itemTable.value(name);
    if (which == None) return -1;
    const QString code = which == Qty    ? QStringLiteral("syimdecimal")
                         : which == Qty2 ? QStringLiteral("syimdecqty2")
                                         : QStringLiteral("syimdecqtyp");
    bool ok = false;
    const int n = settingTextUntraced(code).trimmed().toInt(&ok);
    // Text that is no number, zero and negative settings give 0; larger ones are held at the three
    // places quantities are stored with.
    return ok && n > 0 ? std::min(n, 3) : 0;
}

// Adds places until the value equals its own three-place rounding: 2.5 from 0 places stops at one,
// 2.125 at three, and 2.0004 stays "2". The -1 of quantityPlaces is taken as 0.
QString quantityText(double value, int places)
{
    int shown = std::max(places, 0);
    while (shown < 3 && roundTo(value, shown) != roundTo(value, 3))
        ++shown;
    return fixedText(value, shown);
}

} // namespace drav
