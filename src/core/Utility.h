#pragma once

#include "core/util/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

// Null-safe value readers and small text helpers every layer uses.
namespace drav {

QString toText(const QVariant &value, const QString &def = {});
double toNumber(const QVariant &value);
bool toFlag(const QVariant &value);
// The value as a date and time; `def` when it holds none.
QDateTime toDateTime(const QVariant &value, const QDateTime &def = {});
// The same answer as toDateTime (no default), for a column the program wrote: its "yyyy-MM-dd HH:mm:ss" and
// "yyyy-MM-dd" texts are read digit by digit, any other value the general way. A year's ledger reads
// hundreds of thousands of dates, each one different.
QDateTime storedDateTime(const QVariant &value);
// True for "Y" and "True", whatever the case and surrounding blanks.
bool isYes(const QString &text);
// Single quotes doubled, for text that stands between quotes in SQL written by the program itself.
QString sqlStr(const QString &text);
// Single quotes replaced by backticks, the form user text is stored in where the system keeps it so.
QString fixQuote(const QString &text);
QString getSpaces(int count);
// The value's text in exactly `width` characters: alignLeft left-aligned, alignRight right-aligned,
// alignCentre centred (an odd blank goes to the right). A longer text keeps its left part.
QString alignLeft(const QVariant &value, int width);
QString alignRight(const QVariant &value, int width);
QString alignCentre(const QVariant &value, int width);
// Without the blanks at its end, as a code is stored (core/CodeText.h).
QString rtrim(const QString &text);
// Trimmed and in capitals, as codes (codeKey) and column names are compared. A text that is so already (the
// usual case) comes back shared, with nothing copied: the savers call this for every column and code they
// write.
QString upperTrimmed(const QString &text);

// The one reader of the program's own formatted numbers: "1,23,456.50", ".5", "950.", "-12", "1,500.00 Cr".
// " Cr" behind a number makes it negative, " Dr" leaves it positive.
Result<double> parseAmount(QStringView text);
// x rounded half away from zero to the given decimals (the row writer rounds every number to its column's
// scale so; roundHalfEven in core/format/NumberFormat.h is the other rounding).
double roundTo(double x, int decimals);

// Dates as the database stores them: "yyyy-MM-dd HH:mm:ss", whatever the locale.
QString isoDateTime(const QDateTime &dt);
// Reads the database's and the program's date texts back; an invalid QDateTime when it cannot.
QDateTime parseDateTime(const QString &text);

// True for the serial-number column of a report, "(SNO)" in any case.
inline bool isSnoCol(const QString &field)
{
    return field.trimmed().toUpper() == QLatin1String("(SNO)");
}

// Amounts compare with a tolerance of half a paisa.
inline bool amountsEqual(double a, double b)
{
    return (a > b ? a - b : b - a) < 0.005;
}

} // namespace drav
