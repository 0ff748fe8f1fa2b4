/*
 * Holds query results in memory as rows of variants and serves them through a list of row indexes,
 * so filtering, sorting and moving never touch the rows themselves. Loading settles a kind for
 * each column, converts the values to that kind's form and then builds the list. Record moves
 * change only a position in the list, and reading or writing the current record first turns that
 * position into a row index. Filter and sort texts are kept, so each rebuild of the list applies
 * both again and returns to its start.
 */
#include "core/db/Recordset.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Criterion.h"
#include "core/db/DeclaredColumns.h"
#include "core/db/SchemaTypes.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace drav {

namespace {

// Tables named after FROM and JOIN, so a column's kind can be found in the registry.
QStringList tablesOfStatement(const QString &sql)
{
    // Static, so the pattern is compiled once. Names come back in the order they stand: "from a
    // join b" gives a, then b, and that order decides which table is asked first about a column.
    static const QRegularExpression re(QStringLiteral(R"(\b(?:from|join)\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    auto it = re.globalMatch(sql);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// The last resort for a column that neither hints nor tables explain. It never yields Amount or
// Memo, since a bare value cannot show them; types not listed, such as bool, count as Text.
ColumnKind kindOfValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ColumnKind::Number;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ColumnKind::Date;
    case QMetaType::QByteArray:
        return ColumnKind::Blob;
    default:
        return ColumnKind::Text;
    }
}

// One representation per kind on both databases: numbers as double, dates as QDateTime, text as QString.
QVariant normalise(const QVariant &v, ColumnKind kind)
{
    if (v.isNull()) return QVariant();
    switch (kind) {
    case ColumnKind::Number:
    case ColumnKind::Amount:
        return toNumber(v);
    case ColumnKind::Date: {
        const QDateTime dt = toDateTime(v);
        // A value that gives no valid date becomes null, so a Date column holds either a valid
        // QDateTime or null.
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ColumnKind::Text:
    case ColumnKind::Memo:
        return v.typeId() == QMetaType::QString ? v : QVariant(toText(v));
    case ColumnKind::Blob:
        return v;
    }
    return v;
}

} // namespace

int compareValues(const QVariant &a, const QVariant &b, ColumnKind kind)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    // Two empty values are equal and one alone sorts first, so the conversions below only see real
    // values.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (kind) {
    case ColumnKind::Number:
    case ColumnKind::Amount: {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case ColumnKind::Date: {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        // Both sides are folded before comparing, so "ABC " and "abc" give 0.
        const QString x = rtrim(toText(a)).toLower(), y = rtrim(toText(b)).toLower();
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

// The connection is kept as a pointer, not owned, so it must outlive the recordset for requery to
// work. The watch is kept as well and runs again on every requery.
Recordset Recordset::fromQuery(Connection &conn, const QString &sql, const QVariantList &params,
                               const KindHints &hints, RowWatch watch)
{
    Recordset rs;
    rs.m_watch = std::move(watch);
    rs.m_conn = &conn;
    rs.m_sql = sql;
    rs.m_params = params;
    rs.m_hints = hints;
    rs.loadFrom(conn);
    return rs;
}

void Recordset::requery()
{
    if (!m_conn) throw AppError(ErrGeneral, QStringLiteral("This recordset was not read from a query."));
    loadFrom(*m_conn);
}

// Works on local fields and rows until the whole result is read, so an exception from the query or
// from a watch leaves the previous contents in place.
void Recordset::loadFrom(Connection &conn)
{
    SqlResult q = conn.run(m_sql, m_params);
    const QSqlRecord rec = q.record();
    const SchemaRegistry &reg = SchemaRegistry::instance();
    const QStringList tables = tablesOfStatement(m_sql);
    const QVector<DeclaredColumn> declared = declaredColumns(q, rec.count());
    QVector<FieldInfo> fields;
    QVector<bool> known;
    for (int i = 0; i < rec.count(); ++i) {
        FieldInfo f;
        f.name = rec.fieldName(i);
        bool found = false;
        // The hash is walked rather than looked up because its keys are case-sensitive while
        // column names here are not.
        for (auto it = m_hints.constBegin(); it != m_hints.constEnd() && !found; ++it) {
            if (it.key().compare(f.name, Qt::CaseInsensitive) == 0) {
                f.kind = it.value();
                found = true;
            }
        }
        if (!found) {
            QStringList candidates;
            // The table the driver names for the column goes before the tables found in the
            // statement text. The first candidate that declares the column wins, which matters
            // when two joined tables share a column name.
            const QString own = rec.field(i).tableName();
            if (!own.isEmpty()) candidates << own;
            candidates << tables;
            for (const QString &t : candidates) {
                if (const ColumnDef *c = reg.column(t, f.name, conn.tableScope())) {
                    f.kind = c->kind;
                    f.size = c->kind == ColumnKind::Text ? c->size : 0;
                    found = true;
                    break;
                }
            }
        }
        // A table's column under another name (a layout's "accounts_vdate") is of the kind its table
        // declares, alike on both kinds: not of the first value's type, a date being text on SQLite.
        if (!found && declared[i].fromTable) {
            const DeclaredColumn &d = declared[i];
            // A kind carried by the declaration itself goes before the registry's entry for the
            // source column.
            if (d.typeKind) {
                f.kind = *d.typeKind;
                found = true;
            } else if (const ColumnDef *c = reg.column(d.table, d.column, conn.tableScope())) {
                f.kind = c->kind;
                found = true;
            }
        }
        fields << f;
        known << found;
    }
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        if (m_watch.eachRow) m_watch.eachRow();
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = q.value(i);
            if (m_watch.eachValue) m_watch.eachValue(v);
            // The first non-null value fixes the kind for the whole column; later values of
            // another type are converted to it. A column with nothing but nulls keeps the default,
            // Text.
            if (!known[i] && !v.isNull()) {
                fields[i].kind = kindOfValue(v);
                known[i] = true;
            }
            row[i] = v;
        }
        rows << row;
    }
    q.finish();
    for (auto &row : rows)
        for (int i = 0; i < fields.size(); ++i)
            row[i] = normalise(row[i], fields[i].kind);
    m_fields = fields;
    m_fieldIndex.clear();
    // With duplicate column names the later position replaces the earlier one, so lookup by name
    // finds the last such column and the others are reachable by position only.
    for (int i = 0; i < m_fields.size(); ++i)
        m_fieldIndex.insert(m_fields[i].name.toLower(), i);
    m_rows = std::move(rows);
    rebuildView();
}

int Recordset::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.trimmed().toLower(), -1);
}

int Recordset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw AppError(ErrCollection, QStringLiteral("Item cannot be found in the collection: ") + name);
    return i;
}

// Translates the position in the view into an index into m_rows; the two differ as soon as a
// filter or sort is set.
int Recordset::currentRowIndex() const
{
    if (bof() || eof())
        throw AppError(ErrGeneral, QStringLiteral("Either BOF or EOF is True, or the current record "
                                                  "has been deleted."));
    return m_view.at(m_pos);
}

void Recordset::moveNext()
{
    // Stops one past the last record, which is EOF; movePrevious likewise stops at -1, which is
    // BOF.
    if (m_pos < m_view.size()) ++m_pos;
}

void Recordset::movePrevious()
{
    if (m_pos >= 0) --m_pos;
}

int Recordset::absolutePosition() const
{
    return (bof() || eof()) ? 0 : m_pos + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    // Out-of-range positions are clamped to BOF or EOF. With 3 records, 0 gives m_pos -1, 2 gives
    // 1 and 9 gives 3.
    if (position < 1)
        m_pos = -1;
    else if (position > m_view.size())
        m_pos = int(m_view.size());
    else
        m_pos = position - 1;
}

QVariant Recordset::value(const QString &name) const
{
    return m_rows.at(currentRowIndex()).at(requireField(name));
}

QVariant Recordset::value(int column) const
{
    if (column < 0 || column >= m_fields.size())
        throw AppError(ErrCollection, QStringLiteral("No field at position %1").arg(column));
    return m_rows.at(currentRowIndex()).at(column);
}

QString Recordset::text(const QString &name) const
{
    return toText(value(name));
}
double Recordset::number(const QString &name) const
{
    return toNumber(value(name));
}
QDateTime Recordset::date(const QString &name) const
{
    return toDateTime(value(name));
}

QVariantMap Recordset::currentRow() const
{
    QVariantMap out;
    const auto &row = m_rows.at(currentRowIndex());
    for (int i = 0; i < m_fields.size(); ++i)
        out.insert(m_fields[i].name, row[i]);
    return out;
}

void Recordset::appendField(const QString &name, ColumnKind kind, int size)
{
    if (fieldIndex(name) >= 0)
        throw AppError(ErrCollection, QStringLiteral("The field is already there: ") + name);
    m_fields << FieldInfo{name.trimmed(), kind, size};
    m_fieldIndex.insert(name.trimmed().toLower(), int(m_fields.size()) - 1);
    // Existing rows get a null for the new field, because every row must be as long as m_fields
    // for access by column to hold.
    for (auto &row : m_rows)
        row << QVariant();
}

void Recordset::addNew()
{
    m_rows << QVector<QVariant>(m_fields.size());
    // The new row is shown at the end whatever the filter and sort say; they apply to it at the
    // next rebuild.
    m_view << int(m_rows.size()) - 1;
    m_pos = int(m_view.size()) - 1;
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    setValue(requireField(name), value);
}

void Recordset::setValue(int column, const QVariant &value)
{
    const int row = currentRowIndex();
    if (column < 0 || column >= m_fields.size())
        throw AppError(ErrCollection, QStringLiteral("No field at position %1").arg(column));
    // Written values take the same form as loaded ones, so comparisons need no special case. The
    // view is not rebuilt, so an edited record keeps its place even if it no longer matches the
    // filter.
    m_rows[row][column] = normalise(value, m_fields[column].kind);
}

// Removes the row from memory only; no statement is run.
void Recordset::deleteCurrent()
{
    const int row = currentRowIndex();
    m_rows.remove(row);
    m_view.remove(m_pos);
    // Rows behind the removed one moved down, so their indexes must follow: view [2,0,1] at
    // position 1 drops row 0, leaves [2,1] and becomes [1,0]. m_pos is unchanged and now stands on
    // the following record, or on EOF after the last.
    for (int &v : m_view)
        if (v > row) --v;
}

bool Recordset::find(const QString &criterion, int skip, bool forward)
{
    const Criterion c = Criterion::parse(criterion);
    // With skip 0 the current record itself is tested; a repeated search passes 1 to get past it.
    // From m_pos 4, skip 1 starts at 5 forward or 3 backward.
    int pos = m_pos + (forward ? skip : -skip);
    if (pos < 0 && forward) pos = 0;
    auto fieldOf = [this](const QString &n) { return requireField(n); };
    for (; forward ? pos < m_view.size() : pos >= 0; pos += forward ? 1 : -1) {
        // A backward search from EOF starts past the last record and steps down to it.
        if (pos < 0 || pos >= m_view.size()) continue;
        if (c.matches(m_rows.at(m_view[pos]), m_fields, fieldOf)) {
            m_pos = pos;
            return true;
        }
    }
    m_pos = forward ? int(m_view.size()) : -1;
    return false;
}

void Recordset::setFilter(const QString &criterion)
{
    m_filter = criterion.trimmed();
    rebuildView();
}

void Recordset::setSort(const QString &connSpec)
{
    m_sort = connSpec.trimmed();
    rebuildView();
}

void Recordset::rebuildView()
{
    m_view.clear();
    std::optional<Criterion> c;
    if (!m_filter.isEmpty()) c = Criterion::parse(m_filter);
    auto fieldOf = [this](const QString &n) { return requireField(n); };
    // Indexes are collected in row order, so clearing filter and sort brings back the loaded
    // order.
    for (int i = 0; i < m_rows.size(); ++i)
        if (!c || c->matches(m_rows[i], m_fields, fieldOf)) m_view << i;
    if (!m_sort.isEmpty()) {
        QVector<QPair<int, bool>> keys;
        for (const QString &part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList words = part.simplified().split(QLatin1Char(' '));
            // Only DESC as the second word sorts descending; a missing or different word means
            // ascending.
            const bool asc =
                words.size() < 2 || words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0;
            keys << qMakePair(requireField(words[0]), asc);
        }
        // Stable, so records equal on all keys keep their row order.
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (const auto &k : keys) {
                const int c = compareValues(m_rows[a][k.first], m_rows[b][k.first], m_fields[k.first].kind);
                // The first key that differs decides. Descending reverses the whole comparison,
                // which also puts empty values last.
                if (c != 0) return k.second ? c < 0 : c > 0;
            }
            return false;
        });
    }
    // Position 0 is the first record, or both BOF and EOF when the view is empty.
    m_pos = 0;
}

} // namespace drav
