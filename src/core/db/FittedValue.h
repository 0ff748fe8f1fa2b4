#pragma once

#include "core/db/SchemaTypes.h"
#include "core/util/Result.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace drav {

// Where a value read from another database or from a file stands, for the words that refuse it: its table
// and its row ("row 3 (A1)"); the column is the receiving one.
struct ValuePlace {
    QString table;
    QString row;
};

// The value as the receiving column takes it, or the words that refuse it, naming the table, the column and
// the row: a number column takes a number (the database's, or written as the program or the C locale writes
// one: "1,23,456.50", "2.5"), a date column a date, a text column no more characters than it is defined to
// hold (its trailing blanks aside), a blob column its bytes. NULL stays NULL, and a blank number or date is
// none. Nothing is cut, and nothing that is not a number becomes 0.
Result<QVariant> fittedValue(const QVariant &value, const ColumnDef &column, const ValuePlace &where);

// A number written as text, read as the row writer and the transfers read one: as the program writes it
// ("1,23,456.50", "1,500.00 Cr", ".5", "950.", "-12"), its commas only where the program puts them (three
// digits after the last, two or three between), or as the C locale writes one ("2.5", "1e15"). None for any
// other text ("12abc", "1,5", "0x10", "NaN", "inf", "1e400"): such a text is no number, never 0.
std::optional<double> numberFromText(QStringView text);

// A rate's column: a number column its name says holds a rate or an MRP ("rate", "prate", "MRP").
bool isRateColumn(const ColumnDef &column);
// Why a text cannot be read as a rate: it ends in Dr or Cr ("1,500.00 Cr"), an amount's balance form, which
// read as a number would turn the rate negative with no word. The words name `field` ("the Rate", "the field
// rate of item"); blank for any other text.
QString drCrRateRefusal(QStringView text, const QString &field);

// The largest whole number an integer column holds on every kind (PostgreSQL's integer), and the smallest.
inline constexpr double kLargestWhole = 2147483647.0;
inline constexpr double kSmallestWhole = -2147483648.0;

// What a number column holds when it cannot hold `value`, in words that finish "... is not ...": "a whole
// number" (12.5 in an integer column), "a whole number from -2147483648 to 2147483647", "a number of at most
// 17 digits before the point" (numeric(20,3)); blank when the column holds it. An amount is weighed as the
// column stores it, rounded to its places; a whole number allows only a binary fraction's noise.
QString numberMisfit(const ColumnDef &column, double value);
// The number as the refusals show it: plain, without an exponent or trailing zeros.
QString numberShown(double value);
// Why a number cannot be written into its column, in the words the row writer refuses it with, naming the
// field (`field`, a form's caption, when given; else the column and its table); blank when it fits.
QString numberRefusal(const QString &table, const ColumnDef &column, double value, const QString &field = {});
// Why a text cannot be written into a number column: it is no number (numberFromText); in the row writer's
// words, naming the field as numberRefusal does. Blank for a column that is not a number's.
QString notNumberRefusal(const QString &table, const ColumnDef &column, const QString &text,
                         const QString &field = {});
// The most a number box tied to the column may hold in size (exclusive): 10^17 for numeric(20,3), one past
// the largest whole number for an integer column; 0 for a column without a bound.
double numberBound(const ColumnDef &column);

} // namespace drav
