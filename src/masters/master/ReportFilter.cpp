/*
 * Turns a report request into one SELECT with bound values and two heading lines, and runs it.
 * Every field name goes through masterColumn before it reaches the SQL text, while the typed
 * values travel as parameters. Conditions and parameters are appended side by side, and their
 * order must stay the same because the placeholders are positional.
 */
#include "masters/master/ReportFilter.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"

namespace drav {

const QStringList &filterOperators()
{
    static const QStringList ops{QStringLiteral("="),   QStringLiteral("<>"), QStringLiteral("<"),
                                 QStringLiteral("<="),  QStringLiteral(">"),  QStringLiteral(">="),
                                 QStringLiteral("like")};
    return ops;
}

namespace {

// A field of the master, as the SQL names it; anything else is refused.
QString masterColumn(const MasterDef &def, const QString &field, const Connection &conn)
{
    // Matching ignores case and outer blanks, but the master's own spelling is passed on, not the
    // text of the request.
    for (const FieldDef &f : def.fldcoll)
        if (f.fieldName.trimmed().compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return checkedColumn(def.tabname, f.fieldName.trimmed(), conn);
    throw AppError(ErrGeneral, QStringLiteral("%1 is not a field of this master").arg(field));
}

// Converts the text to the column's kind, so that on a numeric column 9 sorts below 10, which a
// comparison as text would reverse.
QVariant typedBound(const MasterDef &def, const QString &field, const QString &text)
{
    const ColumnKind kind = columnKind(def.tabname, field);
    if (isNumType(kind)) return toNumber(text);
    if (isDateType(kind)) return toDateTime(text);
    return text.trimmed();
}

// Gives the heading text of a field, falling back to its column name when the caption is blank.
QString caption(const MasterDef &def, const QString &field)
{
    for (const FieldDef &f : def.fldcoll)
        if (f.fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return f.caption.trimmed().isEmpty() ? f.fieldName : f.caption;
    return field;
}

} // namespace

MasterReportQuery buildMasterReport(const MasterDef &def, const QString &selectQuery,
                                    const MasterReportRequest &req, const Connection &conn)
{
    MasterReportQuery q;
    // Called only for its check: an unknown print field throws here, and the result is dropped
    // because the column list comes from selectQuery.
    for (const QString &f : req.printFields)
        masterColumn(def, f, conn);
    // A condition that is true for every row keeps the list from being empty, so the "where" or
    // "and" added below is always followed by something.
    QStringList where{QStringLiteral("2=2")};
    const bool hasFrom = !req.rangeFrom.trimmed().isEmpty();
    const bool hasTo = !req.rangeTo.trimmed().isEmpty();
    if (req.rangeField.trimmed().isEmpty()) {
        q.rangeIgnored = hasFrom || hasTo;
    } else {
        const QString col = masterColumn(def, req.rangeField, conn);
        if (hasFrom) {
            where << col + QStringLiteral(" >= ?");
            q.params << typedBound(def, req.rangeField, req.rangeFrom);
        }
        if (hasTo) {
            where << col + QStringLiteral(" <= ?");
            q.params << typedBound(def, req.rangeField, req.rangeTo);
        }
    }
    for (const FilterRow &r : req.filters) {
        // An operator cannot be bound as a parameter, so it must be on the fixed list before it
        // enters the SQL text. Case is ignored: LIKE is written as like.
        if (!filterOperators().contains(r.op.toLower()))
            throw AppError(ErrGeneral, QStringLiteral("Unknown operator %1").arg(r.op));
        where << QStringLiteral("%1 %2 ?").arg(masterColumn(def, r.field, conn), r.op.toLower());
        q.params << typedBound(def, r.field, toText(r.value));
    }
    QStringList order;
    // The group field sorts first, which keeps the rows of a group together; the order field then
    // sorts within it.
    for (const QString &f : {req.groupField, req.orderField})
        if (!f.trimmed().isEmpty()) order << conn.dialect().orderBy(masterColumn(def, f, conn));
    // A filled whereclause is taken to mean that selectQuery already has its WHERE. The query must
    // not end in an ORDER BY, since conditions are appended to it.
    q.sql = selectQuery +
            (def.whereclause.trimmed().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
            where.join(QStringLiteral(" and "));
    if (!order.isEmpty()) q.sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    q.heading1 = def.formcaption.trimmed().isEmpty() ? QStringLiteral(" ")
                                                     : QStringLiteral(" Report on ") + def.formcaption;
    q.heading2 = QStringLiteral(" ");
    if (!req.rangeField.trimmed().isEmpty()) {
        q.heading2 = QStringLiteral(" ") + caption(def, req.rangeField) + QStringLiteral("  ");
        // From alone gives "From X", both give "From X  To Y", and To alone gives "Upto Y".
        if (hasFrom) {
            q.heading2 += QStringLiteral("From ") + req.rangeFrom.toUpper() + QStringLiteral(" ");
            if (hasTo) q.heading2 += QStringLiteral(" To ") + req.rangeTo.toUpper();
        } else if (hasTo) {
            q.heading2 += QStringLiteral(" Upto ") + req.rangeTo.toUpper();
        }
    }
    return q;
}

Recordset openMasterReport(const MasterDef &def, const QString &selectQuery, const MasterReportRequest &req,
                           Connection &conn, MasterReportQuery *built)
{
    MasterReportQuery q = buildMasterReport(def, selectQuery, req, conn);
    Recordset rs = openRecordset(q.sql, q.params, OpenOptions{&conn, false, true, {}});
    // Moved out only after the recordset is open, as that call still needs the SQL; if it throws,
    // the caller's query is left untouched.
    if (built) *built = std::move(q);
    return rs;
}

} // namespace drav
