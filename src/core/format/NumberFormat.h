#pragma once

#include "core/Utility.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Numbers, dates and times as the screens and printouts show them.
namespace drav {

// The kinds of fmtAmount: a standard amount (fixed decimals, grouping), a count of months shown as
// years.months, anything else a whole number.
enum AmountKind : int { AmtWhole = 0, AmtStandard = 2, AmtMonths = 4 };

struct AmountFormat {
    int kind = AmtStandard;
    bool drCr = false;     // " Dr" / " Cr" behind instead of a minus sign in front
    bool showZero = false; // a zero amount is shown, not left blank
    int width = 0;         // above 0: fitted into and right-aligned in this many places
    bool threeDecimals = false;
    int decimals = -1; // -1: automatic (2, or 3 with threeDecimals; 0 for whole numbers)
    bool noGrouping = false;
    bool keepKind = false; // with decimals 0, stays a standard amount
};

// True when amounts are grouped the international way (1,234,567.00): "sycurrcomm" is not yes.
bool intlCommas();
// The one routine that writes a number for screen and print. Null, empty and non-numeric values are 0.
QString fmtAmount(const QVariant &value, const AmountFormat &format = {});
// Writes with explicit grouping, for callers that know which one they want.
QString fmtAmount(const QVariant &value, const AmountFormat &format, bool international);

// A date format that fits a column: "dd/MMM/yyyy HH:mm" with time, else by width; "XXXX" when too narrow.
QString getDateFmt(bool withTime, int width);
// A date or date-time written in one of the program's forms ("dd/MMM/yyyy", "dd/MMM/yyyy H:mm"...), never
// in the machine's locale.
QString fmtDate(const QDateTime &dt, const QString &format);
QString fmtDate(const QDate &d, const QString &format);
// A date or time in a print layout's own pattern, whose letters mean what the layouts have always meant and
// any case: "d"/"dd" the day ("ddd"/"dddd" its name), "m"/"mm" the month ("mmm"/"mmmm" its name) but the
// minutes right after an hour or before seconds, "yy"/"yyyy" the year, "h"/"hh" the hour, "s"/"ss" the
// seconds, and "AM/PM" or "A/P" the 12-hour clock's mark as the pattern writes it ("Am/Pm" gives "Am" or
// "Pm"). Text in double quotes, a character after a backslash and every other character print as they stand.
QString fmtLayoutDate(const QDateTime &dt, const QString &pattern);

// Whether the time lies in a user's allowed log-on hours, given in 12-hour form ("AM"/"PM", 12 AM is
// midnight, 12 PM midday; a start with no mark keeps its hour). All four values 0 means no restriction. A
// window whose end comes before its start, or an AM end after a start not marked AM, runs past midnight to
// its end; an end with no mark leaves the window open to the end of the day. The end minute is outside.
bool isTimeInWindow(const QTime &now, int startHour, int startMinute, int endHour, int endMinute,
                    const QString &startAmPm, const QString &endAmPm);
// The same for the database server's current time.
bool isInTimeWindow(int startHour, int startMinute, int endHour, int endMinute, const QString &startAmPm,
                    const QString &endAmPm, class Connection *conn = nullptr);

// The smallest whole number not below x; the whole part toward zero.
int roundUpInt(double x);
int fixInt(double x);
double maxNum(const QVariant &a, const QVariant &b);
double minNum(const QVariant &a, const QVariant &b);

// The working date set at start-up (today until set).
QDate getWorkDate();
void setWorkDate(const QDate &date);

// x rounded to the given decimals, a value lying halfway going to the even neighbour (102.5 to 102, 103.5 to
// 104, 0.125 to 0.12). "Halfway" allows for the binary error of a figure typed with those places. Bill totals
// and percentage heads round so; roundTo (core/Utility.h) is the other rounding, halves away from zero.
double roundHalfEven(double x, int decimals);

// A number written through a mask of '#' and '0' around one '.', as the bill screens show their totals:
// rounded half away from zero to the places after the point; a '0' after the point forces every place up to
// it ("#.#0": 0.5 gives ".50"), '#' places drop their trailing zeros ("###.##": -0.4 gives "-.4", 0 gives
// "."); a '0' before the point forces that many whole digits. No grouping; the point is always written.
QString fmtMask(double x, QStringView mask);
// The shortest decimal text of a number (at most 15 significant digits), no grouping, no exponent:
// 37.80 gives "37.8", 3.00 gives "3", 0.5 gives "0.5".
QString plainNumber(double x);

// The decimal places a stored quantity shows with in lists: the settings "SYimdecimal" (quantities),
// "SYimdecqty2" (second quantities) and "SYimdecqtyp" (quantity per pack), 0 when unset; -1 for a column
// that holds no quantity (amounts, rates, an account's balance). `sql` is the statement the column comes
// from: an item's balances are quantities, the same names in the ledger table are amounts.
int quantityPlaces(const QString &sql, const QString &column);
// A quantity with at least `places` decimals and more only where the value has them (up to the three it is
// stored with), so a fraction is never rounded away: 5000 with 0 places is "5000", 2.5 is "2.5".
QString quantityText(double value, int places);

// Whether a bill line's expiry cell warns (is painted yellow): its text is not blank, and the date it holds
// (a month and year: the first of that month) lies less than 90 days after `now`, the database server's
// date and time. An expiry 90 days ahead warns from just after midnight on; a passed expiry, or a text that
// holds no date, warns too.
bool expiryWarns(const QString &cellText, const QDateTime &now);

// The value as a date in the format, or 11 blanks when it holds no date after 01/01/1900.
QString fmtDateVal(const QVariant &value, const QString &format);

} // namespace drav
