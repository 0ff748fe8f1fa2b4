#include "core/db/RowWriter.h"
#include "core/db/RowBatch.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/FittedValue.h"
#include "core/db/QueryLog.h"
#include "core/db/SchemaTypes.h"
#include "core/db/StatementObserver.h"

#include <cmath>

namespace drav {

UpdateData *UpdateCollection::find(const QString &name)
{
    const auto it = m_index.constFind(upperTrimmed(name));
    return it == m_index.constEnd() ? nullptr : &m_items[*it];
}

void UpdateCollection::append(UpdateData d)
{
    const QString key = upperTrimmed(d.column);
    if (!m_index.contains(key)) m_index.insert(key, m_items.size());
    m_items << std::move(d);
}

bool UpdateCollection::appendNew(UpdateData d)
{
    const QString key = upperTrimmed(d.column);
    if (m_index.contains(key)) return false;
    m_index.insert(key, m_items.size());
    m_items << std::move(d);
    return true;
}

void addUpdCol(UpdateCollection &cols, const QString &name, const QVariant &value)
{
    UpdateData d;
    d.column = upperTrimmed(name);
    d.value = value;
    // The form's guard shows the refusal, once.
    if (!cols.appendNew(std::move(d)))
        throw AppError(ErrCollection,
                       QStringLiteral("Error: Following code is duplicatd in updation ") + name);
}

void setUpdColType(UpdateCollection &cols, const QString &name, double size, ColumnKind kind)
{
    if (UpdateData *d = cols.find(name)) {
        d->maxLength = size;
        d->kind = kind;
        d->typed = true;
    }
}

QVariant columnValue(const UpdateData &col)
{
    const QVariant &v = col.value;
    switch (col.kind) {
    case ColumnKind::Number:
    case ColumnKind::Amount:
        return toNumber(v);
    case ColumnKind::Date: {
        const QDateTime dt = toDateTime(v);
        return dt.isValid() ? QVariant(isoDateTime(dt)) : QVariant(QMetaType::fromType<QString>());
    }
    case ColumnKind::Blob:
        return v.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(v.toByteArray());
    case ColumnKind::Text:
    case ColumnKind::Memo:
        break;
    }
    if (v.isNull() || !v.isValid()) return QVariant(QMetaType::fromType<QString>());
    const QString t = toText(v);
    const int width = int(col.maxLength + 0.5);
    return width > 0 ? leftChars(t, width) : t;
}

qsizetype columnChars(QStringView text)
{
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

QString leftChars(const QString &text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype chars = 0; units < text.size() && chars < count; ++chars)
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate()
                     ? 2
                     : 1;
    return text.left(units);
}

QString widthRefusal(const QString &table, const ColumnDef &col, const QString &text, const QString &field)
{
    if (col.kind != ColumnKind::Text || col.size <= 0) return {};
    const qsizetype length = columnChars(text);
    if (length <= col.size || columnChars(rtrim(text)) <= col.size) return {};
    QString shown;
    if (!col.secret) {
        const QString line = text.simplified();
        shown = QStringLiteral(" \"%1\"").arg(
            columnChars(line) > 60 ? leftChars(line, 57) + QStringLiteral("...") : line);
    }
    const QString named = field.isEmpty() ? QStringLiteral("%1 of %2").arg(col.name, table)
                                          : QLatin1Char('"') + field + QLatin1Char('"');
    return QStringLiteral("The text%1 is %2 characters long, but the field %3 holds at most %4. "
                          "Nothing was cut and this was not saved: please shorten the text.")
        .arg(shown)
        .arg(length)
        .arg(named)
        .arg(col.size);
}

namespace {

// The statement for one set of columns of one table, made once: a save writes the same columns row after
// row, and finding each column and building the text again cost more than running the statement.
struct WritePlan {
    QString sql;          // an update's condition is added per call
    QList<int> positions; // each written column's position in the table's definition
};

const WritePlan &writePlan(Connection &c, const TableDef &def, WriteMode mode, const UpdateCollection &cols)
{
    // Each thread keeps its own: connections are never shared between threads.
    thread_local QHash<QString, WritePlan> plans;
    QString key = def.name;
    key += QLatin1Char(mode == WriteMode::Insert ? 'I' : 'U');
    key += QLatin1Char(c.isPostgresDb() ? 'P' : 'S');
    key += QLatin1Char('0' + int(c.tableScope()));
    for (const UpdateData &d : cols.items()) {
        key += QChar(0x1f);
        key += d.column;
    }
    auto it = plans.find(key);
    if (it != plans.end()) {
        // A table defined again since (work tables are) must still have the same columns in the same places.
        bool same = it->positions.size() == cols.size();
        for (qsizetype i = 0; same && i < cols.size(); ++i) {
            const int at = it->positions[i];
            same = at < def.columns.size() &&
                   def.columns[at].name.compare(cols.items()[i].column, Qt::CaseInsensitive) == 0;
        }
        if (same) return *it;
        plans.erase(it);
    }
    WritePlan plan;
    QStringList names;
    for (const UpdateData &d : cols.items()) {
        const int at = def.columnIndex(d.column);
        if (at < 0)
            throw AppError(ErrGeneral,
                           QStringLiteral("Unknown column %1 of table %2").arg(d.column, def.name));
        plan.positions << at;
        names << c.dialect().quoteIdent(def.columns[at].name);
    }
    if (mode == WriteMode::Update) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        plan.sql = QStringLiteral("update %1 set %2").arg(def.name, sets.join(QLatin1Char(',')));
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        plan.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(def.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }
    if (plans.size() >= 512) plans.clear();
    return *plans.insert(key, std::move(plan));
}

// A text longer than its column, or a number past its column's digits or kind: the save fails and says so,
// since cutting the text could make two codes one, and the server would round or refuse the number in its
// own words, naming no field.
class ValueDoesNotFit : public AppError {
public:
    explicit ValueDoesNotFit(const QString &why) : AppError(ErrGeneral, why) {}
};

// Refuses a text longer than its column; blanks past the width are the only thing it may drop.
void checkWidth(const TableDef &table, const ColumnDef &col, const QVariant &value)
{
    if (col.kind != ColumnKind::Text || col.size <= 0 || value.isNull() || !value.isValid()) return;
    if (const QString why = widthRefusal(table.name, col, toText(value)); !why.isEmpty())
        throw ValueDoesNotFit(why);
}

// The number as its column stores it (an amount at its places, a whole number without a binary fraction's
// noise); refused when the column cannot hold it.
double checkedNumber(const TableDef &table, const ColumnDef &col, double value)
{
    if (const QString why = numberRefusal(table.name, col, value); !why.isEmpty()) throw ValueDoesNotFit(why);
    if (col.kind == ColumnKind::Amount) return roundTo(value, col.scale);
    return col.integer ? std::nearbyint(value) : value;
}

// The number a value gives its column: a number as it is, a text as numberFromText reads it; none (NULL or a
// blank text) as 0, as the savers rely on for a number left out. A text that is no number is refused in words
// naming the field: read as 0 it would change a master in silence.
double numberOf(const TableDef &table, const ColumnDef &col, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return 0;
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return toNumber(value);
    const QString text = toText(value);
    if (text.trimmed().isEmpty()) return 0;
    if (isRateColumn(col))
        if (const QString why =
                drCrRateRefusal(text, QStringLiteral("the field %1 of %2").arg(col.name, table.name));
            !why.isEmpty())
            throw ValueDoesNotFit(why);
    if (const std::optional<double> d = numberFromText(text)) return *d;
    throw ValueDoesNotFit(notNumberRefusal(table.name, col, text));
}

// Each column's value as it is bound, typed by the table's definition; a text too long is refused.
void appendRowValues(const TableDef &def, const WritePlan &plan, UpdateCollection &cols, QVariantList &values)
{
    for (qsizetype i = 0; i < cols.size(); ++i) {
        UpdateData &d = cols.item(i);
        const ColumnDef &col = def.columns[plan.positions[i]];
        checkWidth(def, col, d.value);
        d.maxLength = col.kind == ColumnKind::Text ? col.size : 0;
        d.kind = col.kind;
        d.typed = true;
        if (col.fixed && d.value.typeId() == QMetaType::QString) {
            UpdateData trimmed = d;
            trimmed.value = rtrim(d.value.toString());
            values << columnValue(trimmed);
        } else if (col.kind == ColumnKind::Amount || col.kind == ColumnKind::Number) {
            // An amount is rounded here to the declared places, halves away from zero, as PostgreSQL's
            // numeric column stores it: SQLite would keep 0.005 raw and its totals would then differ by a
            // paisa.
            values << checkedNumber(def, col, numberOf(def, col, d.value));
        } else {
            values << columnValue(d);
        }
    }
}

bool sameColumns(const UpdateCollection &a, const UpdateCollection &b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.items()[i].column != b.items()[i].column) return false;
    return true;
}

// Rows in one statement at most: well inside both databases' limits on bound values.
constexpr qsizetype kRowsPerInsert = 40;

} // namespace

int writeTableRow(const QString &table, WriteMode mode, UpdateCollection &cols, const SqlPart &condition,
                  Connection *conn)
{
    Connection &c = connOrMain(conn);
    QString sql;
    try {
        if (cols.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("No column to write into ") + table);
        const TableDef *def = SchemaRegistry::instance().table(table, c.tableScope());
        if (!def) throw AppError(ErrGeneral, QStringLiteral("Unknown table: ") + table.trimmed());
        const WritePlan &plan = writePlan(c, *def, mode, cols);
        sql = plan.sql;
        QVariantList values;
        values.reserve(cols.size() + condition.params.size());
        appendRowValues(*def, plan, cols, values);
        if (mode == WriteMode::Update && !condition.sql.trimmed().isEmpty()) {
            sql += QStringLiteral(" where ") + condition.sql;
            values << condition.params;
        }
        addQryHistory(sql);
        // The analysis keeps the statement before it runs, with no duration.
        if (queryAnalysisOn()) recordAnalysis(c, sql, 0, AnalysisKind::Statement);
        return c.execute(sql, values);
    } catch (const ValueDoesNotFit &) {
        throw; // the user's words already; no statement ran
    } catch (const AppError &e) {
        logQryError(c, sql, e.message());
        // A lost, full or busy database is told in its own plain words.
        if (dbFailureOf(e) != DbFailure::Statement) throw;
        throw AppError(ErrGeneral, e.message() + QLatin1Char(' ') + sql);
    }
}

int insertRows(const QString &table, QList<UpdateCollection> &rows, Connection *conn)
{
    Connection &c = connOrMain(conn);
    int written = 0;
    for (qsizetype first = 0; first < rows.size();) {
        // Neighbouring rows with the same columns go in one statement.
        qsizetype end = first + 1;
        while (end < rows.size() && end - first < kRowsPerInsert && sameColumns(rows[first], rows[end]))
            ++end;
        if (end - first == 1) {
            written += writeTableRow(table, WriteMode::Insert, rows[first], {}, &c);
            first = end;
            continue;
        }
        QString sql;
        try {
            if (rows[first].isEmpty())
                throw AppError(ErrGeneral, QStringLiteral("No column to write into ") + table);
            const TableDef *def = SchemaRegistry::instance().table(table, c.tableScope());
            if (!def) throw AppError(ErrGeneral, QStringLiteral("Unknown table: ") + table.trimmed());
            const WritePlan &plan = writePlan(c, *def, WriteMode::Insert, rows[first]);
            const QString marks = plan.sql.mid(plan.sql.lastIndexOf(QStringLiteral(" values ")) + 8);
            sql = plan.sql;
            QVariantList values;
            values.reserve((end - first) * rows[first].size());
            for (qsizetype r = first; r < end; ++r) {
                if (r > first) sql += QLatin1Char(',') + marks;
                appendRowValues(*def, plan, rows[r], values);
            }
            addQryHistory(sql);
            written += c.execute(sql, values);
        } catch (const ValueDoesNotFit &) {
            throw;
        } catch (const AppError &e) {
            logQryError(c, sql, e.message());
            if (dbFailureOf(e) != DbFailure::Statement) throw;
            throw AppError(ErrGeneral, e.message() + QLatin1Char(' ') + sql);
        }
        first = end;
    }
    return written;
}

} // namespace drav
