/*
 * Checks values headed for a database column and returns either the value in a form the column
 * takes or the words that refuse it. fittedValue picks the path by the column's kind; a number
 * given as text goes through numberFromText, and then every number through numberMisfit, which
 * weighs it against the column's digits or the whole-number limits. The refusals for values
 * already read and for numbers about to be written both take their wording from numberMisfit, so
 * one limit is described the same way in both. Nothing is kept between calls but the compiled
 * patterns.
 */
#include "core/db/FittedValue.h"

#include "core/Utility.h"
#include "core/db/RowWriter.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace drav {

namespace {

QString placeOf(const ColumnDef &column, const ValuePlace &where)
{
    return QStringLiteral("Table %1, column %2, %3").arg(where.table, column.name, where.row);
}

// What the refusal shows of the value: never a secret column's.
QString shownValue(const QString &text, const ColumnDef &column)
{
    return column.secret ? QStringLiteral("a value") : QLatin1Char('"') + text + QLatin1Char('"');
}

Result<QVariant> refused(const QString &text, const ColumnDef &column, const ValuePlace &where,
                         const QString &what)
{
    // The arguments go in with one arg() call, which fills all the marks in a single pass: a value
    // that itself contains "%3" is shown as it is and not filled in again.
    return Result<QVariant>::failure(QStringLiteral("%1 holds %2, which is not %3.")
                                         .arg(placeOf(column, where), shownValue(text, column), what));
}

bool isTextual(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// A number the column holds as it is, or refused in the words the row writer uses for it: never rounded to
// a whole number or cut to the column's digits.
Result<QVariant> withinColumn(double d, const QString &text, const ColumnDef &column, const ValuePlace &where)
{
    if (const QString misfit = numberMisfit(column, d); !misfit.isEmpty())
        return refused(text, column, where, misfit);
    // The number goes back as it came: 1.23456 for a column with 3 places fits and stays 1.23456,
    // because the rounding in numberMisfit serves the test only.
    return QVariant(d);
}

Result<QVariant> fittedNumber(const QVariant &v, const ColumnDef &column, const ValuePlace &where)
{
    if (isTextual(v)) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return QVariant();
        // Must come before numberFromText, which takes "1,500.00 Cr" as a balance and would let it
        // through as a rate.
        if (isRateColumn(column))
            if (const QString why = drCrRateRefusal(t, placeOf(column, where)); !why.isEmpty())
                return Result<QVariant>::failure(why);
        if (const std::optional<double> d = numberFromText(t)) return withinColumn(*d, t, column, where);
        return refused(v.toString(), column, where, QStringLiteral("a number"));
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // NaN and infinity convert with ok set, so they need the separate test for a finite number.
    if (ok && std::isfinite(d)) return withinColumn(d, numberShown(d), column, where);
    return refused(v.toString(), column, where, QStringLiteral("a number"));
}

Result<QVariant> fittedDate(const QVariant &v, const ColumnDef &column, const ValuePlace &where)
{
    if (isTextual(v) && v.toString().trimmed().isEmpty()) return QVariant();
    // Other types, such as a plain number, are refused without being tried as a date.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || isTextual(v)) {
        const QDateTime dt = toDateTime(v);
        if (dt.isValid()) return QVariant(dt);
    }
    return refused(v.toString(), column, where, QStringLiteral("a date"));
}

} // namespace

std::optional<double> numberFromText(QStringView text)
{
    const QString t = text.trimmed().toString();
    // Commas are judged before parseAmount sees the text. "12,34,567" matches as "12", ",34",
    // ",567"; "1,2345" matches neither grouping, since a digit is left over after the last three.
    if (t.contains(QLatin1Char(','))) {
        // Grouped as the program groups: Indian (1,23,456) or in thousands (1,234,567), never "1,5".
        static const QRegularExpression grouped(
            QStringLiteral(
                "^[+-]?\\s*\\d{1,3}(?:(?:,\\d{2})*,\\d{3}|(?:,\\d{3})+)(?:\\.\\d*)?(?:\\s*[CD][Rr])?$"),
            QRegularExpression::CaseInsensitiveOption);
        if (!grouped.match(t).hasMatch()) return std::nullopt;
    }
    if (const Result<double> own = parseAmount(t)) return *own;
    // The C locale's decimal with an exponent; not its "inf", "nan" or hexadecimal forms.
    static const QRegularExpression exponent(QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)[eE][+-]?\\d+$"));
    if (!exponent.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    // "1e400" has the right form but is too large for a double, so it is caught here and gives
    // none.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

bool isRateColumn(const ColumnDef &column)
{
    return isNumType(column.kind) && (column.name.contains(QLatin1String("rate"), Qt::CaseInsensitive) ||
                                      column.name.contains(QLatin1String("mrp"), Qt::CaseInsensitive));
}

QString drCrRateRefusal(QStringView text, const QString &field)
{
    // A digit or point must stand before the letters, with blanks allowed between: "12 Cr" and
    // "950.dr" match, "Cr" alone and "abcr" do not. The captured letters keep the case they were
    // typed in, for the message.
    static const QRegularExpression drCr(QStringLiteral("[\\d.]\\s*([CD]R)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed().toString();
    const QRegularExpressionMatch m = drCr.match(t);
    if (!m.hasMatch()) return {};
    return QStringLiteral("The text \"%1\" given for %2 ends in %3, as a balance does, but a rate is a plain "
                          "number: it was not read as a rate and this was not saved. Please type the rate "
                          "without Dr or Cr.")
        .arg(t.simplified(), field, m.captured(1));
}

QString notNumberRefusal(const QString &table, const ColumnDef &column, const QString &text,
                         const QString &field)
{
    if (!isNumType(column.kind)) return {};
    const QString named = field.isEmpty() ? QStringLiteral("%1 of %2").arg(column.name, table)
                                          : QLatin1Char('"') + field + QLatin1Char('"');
    QString shown = QStringLiteral(" given");
    if (!column.secret) {
        const QString line = text.simplified();
        // simplified() folds line breaks and runs of blanks, so the message stays on one line. A
        // text of 61 characters is shown as its first 57 and three points, 60 in all; one of
        // exactly 60 is shown whole.
        shown = QStringLiteral(" \"%1\"").arg(
            columnChars(line) > 60 ? leftChars(line, 57) + QStringLiteral("...") : line);
    }
    return QStringLiteral(
               "The text%1 is not a number, but the field %2 holds a number. Nothing was read as 0 "
               "and this was not saved: please correct the number.")
        .arg(shown, named);
}

double numberBound(const ColumnDef &column)
{
    if (column.kind == ColumnKind::Amount) {
        // Without a precision the column counts as 20 digits. numeric(10,2) leaves 8 digits before
        // the point and a bound of 10^8; a scale above the precision is held at 0 digits, a bound
        // of 1.
        const int whole = (column.precision > 0 ? column.precision : 20) - column.scale;
        return std::pow(10.0, std::max(whole, 0));
    }
    if (column.kind == ColumnKind::Number && column.integer) return kLargestWhole + 1.0;
    return 0;
}

QString numberMisfit(const ColumnDef &column, double value)
{
    if (!isNumType(column.kind)) return {};
    if (!std::isfinite(value)) return QStringLiteral("a number");
    if (column.kind == ColumnKind::Amount) {
        const double bound = numberBound(column);
        // Rounded before the comparison, because rounding can carry into a new digit: for
        // numeric(5,2) the bound is 1000, and 999.996 lies below it but would be stored as
        // 1000.00, so it is refused.
        if (std::fabs(roundTo(value, column.scale)) < bound) return {};
        return QStringLiteral("a number of at most %1 digits before the point")
            .arg((column.precision > 0 ? column.precision : 20) - column.scale);
    }
    if (!column.integer) return {};
    const double whole = std::nearbyint(value);
    // 2.9999999999 lies 1e-10 from 3 and passes, while 12.5 lies 0.5 from its nearest whole number
    // and does not. The range test below then uses the nearest whole number.
    if (std::fabs(value - whole) > 1e-9) return QStringLiteral("a whole number");
    if (whole > kLargestWhole || whole < kSmallestWhole)
        return QStringLiteral("a whole number from %1 to %2")
            .arg(numberShown(kSmallestWhole), numberShown(kLargestWhole));
    return {};
}

QString numberShown(double value)
{
    // Infinity, NaN and sizes from 1e21 up take the general form, which may carry an exponent;
    // plain digits would grow too long to read.
    if (!std::isfinite(value) || std::fabs(value) >= 1e21) return QString::number(value, 'g', 17);
    // Negative zero equals 0 too, so it is shown as "0" and not as "-0".
    if (value == 0) return QStringLiteral("0");
    // The shortest digits that read back as the number, without an exponent (12.5, 0.0000001, 1e20 whole).
    char buf[400];
    // The longest fixed form belongs to a tiny negative number and stays under 330 characters, so
    // the buffer holds every value that gets here and the result's error code needs no test.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString numberRefusal(const QString &table, const ColumnDef &column, double value, const QString &field)
{
    const QString misfit = numberMisfit(column, value);
    if (misfit.isEmpty()) return {};
    // The blank belongs to the number, so for a secret column the sentence still reads "The number
    // does not fit".
    const QString shown = column.secret ? QString() : QLatin1Char(' ') + numberShown(value);
    const QString named = field.isEmpty() ? QStringLiteral("%1 of %2").arg(column.name, table)
                                          : QLatin1Char('"') + field + QLatin1Char('"');
    return QStringLiteral("The number%1 does not fit the field %2: it is not %3. Nothing was cut or rounded "
                          "and this was not saved: please correct the number.")
        .arg(shown, named, misfit);
}

Result<QVariant> fittedValue(const QVariant &v, const ColumnDef &column, const ValuePlace &where)
{
    // NULL is answered before any conversion, since toString() would turn it into an empty text
    // and a text column would then receive "" in place of NULL.
    if (v.isNull() || !v.isValid()) return QVariant();
    if (isNumType(column.kind)) return fittedNumber(v, column, where);
    if (isDateType(column.kind)) return fittedDate(v, column, where);
    // Returned before the toString() below, which would decode the bytes as text.
    if (column.kind == ColumnKind::Blob) return v;
    const QString text = v.toString();
    // Counted in characters, as the row writer counts them: a character outside the first plane is one.
    const qsizetype held = columnChars(rtrim(text));
    // Trailing blanks are left out of the count but stay in the value: "ABCDE" with two blanks
    // after it fits a size of 5 and goes back with both. A size of 0 sets no limit.
    if (column.kind == ColumnKind::Text && column.size > 0 && held > column.size)
        return Result<QVariant>::failure(
            QStringLiteral("%1 holds %2 characters, more than the %3 the column holds.")
                .arg(placeOf(column, where))
                .arg(held)
                .arg(column.size));
    return QVariant(text);
}

} // namespace drav
