#pragma once

#include <QSortFilterProxyModel>

namespace drav {

// Type-ahead over a list's rows: keeps the rows whose value in the search column begins with the typed text,
// ignoring case. Over a GridModel the recordset's values are compared, not the text shown (an amount typed as
// "12.5" finds 12.50). The rows are not re-sorted: they stay in the order their query gave them.
class TypeAheadModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TypeAheadModel(QObject *parent = nullptr);

    int searchColumn() const { return m_column; }
    void setSearchColumn(int column);
    QString typed() const { return m_typed; }
    void setTyped(const QString &typed);

    // The source row the typed text lands on: the first match when the rows are in ascending order, the last
    // when descending; -1 when no row matches.
    int landingRow(bool ascending) const;

    // One search over `rows`, without keeping a proxy.
    static int find(QAbstractItemModel &rows, int column, const QString &typed, bool ascending);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_column = 0;
    QString m_typed;
};

} // namespace drav
