#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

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

    // A sample of one column of rows sorted on it: the row and trimmed text of every `step`th row from the
    // first, and of the last row. A long list is searched through it without reading every row.
    struct Index {
        int column = 0;
        QList<int> rows;
        QStringList texts;
    };
    static Index sample(const QAbstractItemModel &rows, int column, int step = kIndexStep);
    // The first row whose trimmed text in the sampled column begins with `typed` (ignoring case), looked for
    // only near the first entries that do not sort before it: in the `step` rows up to each such entry.
    // -1 when none of them holds it.
    static int findIndexed(const QAbstractItemModel &rows, const Index &index, const QString &typed,
                           int step = kIndexStep);
    static constexpr int kIndexStep = 50;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_column = 0;
    QString m_typed;
};

} // namespace drav
