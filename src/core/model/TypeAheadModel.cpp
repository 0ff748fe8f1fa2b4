#include "core/model/TypeAheadModel.h"

#include "core/Utility.h"
#include "core/model/GridModel.h"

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

bool TypeAheadModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *rows = sourceModel();
    if (!rows || m_column < 0 || m_column >= rows->columnCount(sourceParent)) return false;
    const QModelIndex i = rows->index(sourceRow, m_column, sourceParent);
    QVariant v = i.data(GridModel::ValueRole);
    if (!v.isValid()) v = i.data(Qt::DisplayRole);
    return getStrVal(v).startsWith(m_typed, Qt::CaseInsensitive);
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

} // namespace drav
