#include "core/db/FittedValue.h"

#include "core/Utility.h"
#include "core/db/RowWriter.h"

#include <QLocale>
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
    return Result<QVariant>::failure(QStringLiteral("%1 holds %2, which is not %3.")
                                         .arg(placeOf(column, where), shownValue(text, column), what));
}

bool isTextual(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

Result<QVariant> fittedNumber(const QVariant &v, const ColumnDef &column, const ValuePlace &where)
{
    if (isTextual(v)) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return QVariant();
        if (const Result<double> own = parseAmount(t)) return QVariant(*own);
        bool ok = false;
        const double d = QLocale::c().toDouble(t, &ok);
        if (ok && std::isfinite(d)) return QVariant(d);
        return refused(v.toString(), column, where, QStringLiteral("a number"));
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && std::isfinite(d)) return QVariant(d);
    return refused(v.toString(), column, where, QStringLiteral("a number"));
}

Result<QVariant> fittedDate(const QVariant &v, const ColumnDef &column, const ValuePlace &where)
{
    if (isTextual(v) && v.toString().trimmed().isEmpty()) return QVariant();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate || isTextual(v)) {
        const QDateTime dt = toDateTime(v);
        if (dt.isValid()) return QVariant(dt);
    }
    return refused(v.toString(), column, where, QStringLiteral("a date"));
}

} // namespace

Result<QVariant> fittedValue(const QVariant &v, const ColumnDef &column, const ValuePlace &where)
{
    if (v.isNull() || !v.isValid()) return QVariant();
    if (isNumType(column.kind)) return fittedNumber(v, column, where);
    if (isDateType(column.kind)) return fittedDate(v, column, where);
    if (column.kind == ColumnKind::Blob) return v;
    const QString text = v.toString();
    // Counted in characters, as the row writer counts them: a character outside the first plane is one.
    const qsizetype held = columnChars(rtrim(text));
    if (column.kind == ColumnKind::Text && column.size > 0 && held > column.size)
        return Result<QVariant>::failure(
            QStringLiteral("%1 holds %2 characters, more than the %3 the column holds.")
                .arg(placeOf(column, where))
                .arg(held)
                .arg(column.size));
    return QVariant(text);
}

} // namespace drav
