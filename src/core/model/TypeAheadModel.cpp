/*
 * Finds the source row to jump to for a typed text, in one of two ways. The proxy tests rows in
 * filterAcceptsRow, and landingRow takes the first or last that passed. The pair sample and
 * findIndexed reads spaced rows once and then scans only near them; it needs rows ascending by
 * text regardless of case, and the same step in both calls.
 */
#include "core/model/TypeAheadModel.h"

#include "core/Utility.h"
#include "core/model/GridModel.h"

#include <algorithm>

namespace drav {

TypeAheadModel::TypeAheadModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
}

void TypeAheadModel::setSearchColumn(int column)
{
    m_column = column;
    invalidateRowsFilter();
}

void TypeAheadModel::setTyped(const QString &typed)
{
    m_typed = typed.trimmed();
    invalidateRowsFilter();
}

namespace {

// The value a row is searched on: the recordset's value over a GridModel, else the text shown.
QString cellText(const QModelIndex &i)
{
    QVariant v = i.data(GridModel::ValueRole);
    if (!v.isValid()) v = i.data(Qt::DisplayRole);
    return toText(v);
}

} // namespace

bool TypeAheadModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *rows = sourceModel();
    // A column out of range passes no row; with an empty m_typed every row passes, since any text
    // starts with the empty string.
    if (!rows || m_column < 0 || m_column >= rows->columnCount(sourceParent)) return false;
    return cellText(rows->index(sourceRow, m_column, sourceParent)).startsWith(m_typed, Qt::CaseInsensitive);
}

int TypeAheadModel::landingRow(bool ascending) const
{
    const int n = rowCount();
    if (n == 0) return -1;
    return mapToSource(index(ascending ? 0 : n - 1, 0)).row();
}

int TypeAheadModel::find(QAbstractItemModel &rows, int column, const QString &typed, bool ascending)
{
    TypeAheadModel search;
    search.m_column = column;
    search.m_typed = typed.trimmed();
    search.setSourceModel(&rows);
    return search.landingRow(ascending);
}

TypeAheadModel::Index TypeAheadModel::sample(const QAbstractItemModel &rows, int column, int step)
{
    Index index;
    index.column = column;
    const int n = rows.rowCount();
    if (column < 0 || column >= rows.columnCount() || step < 1) return index;
    for (int r = 0; r < n; r += step) {
        index.rows << r;
        index.texts << cellText(rows.index(r, column)).trimmed();
    }
    // With 120 rows and step 50 the loop takes 0, 50 and 100, and this adds 119; with 101 rows,
    // 100 is already the last.
    if (n > 0 && index.rows.last() != n - 1) {
        index.rows << n - 1;
        index.texts << cellText(rows.index(n - 1, column)).trimmed();
    }
    return index;
}

int TypeAheadModel::findIndexed(const QAbstractItemModel &rows, const Index &index, const QString &typed,
                                int step)
{
    if (typed.isEmpty() || index.column < 0 || index.column >= rows.columnCount()) return -1;
    const QString upper = typed.toUpper();
    for (int e = 0; e < index.rows.size(); ++e) {
        // For "M" with entries A at 0, K at 50 and N at 100, the first two are skipped and rows 50
        // to 100 are read. A miss goes on to the next entry.
        if (index.texts.at(e).toUpper() < upper) continue;
        // Clamped in case the list is shorter now than when it was sampled.
        const int last = std::min(index.rows.at(e), rows.rowCount() - 1);
        for (int r = std::max(0, last - step); r <= last; ++r)
            if (cellText(rows.index(r, index.column)).trimmed().startsWith(typed, Qt::CaseInsensitive))
                return r;
    }
    return -1;
}

} // namespace drav
