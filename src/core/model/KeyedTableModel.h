#pragma once

#include "core/db/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace drav {

class Connection;

// An editable grid over rows of one table of the schema registry. Every row is found again by its key
// columns, so an edited cell is written at once to that one row; the key columns, columns the table does
// not have (expressions) and the columns the caller locks cannot be edited. By default a cell is written
// through the row writer; a caller may write through a procedure of its own (the settings go through
// setSettingValue, which keeps the settings cache current).
class KeyedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Writer = std::function<void(const QVariantMap &key, const QString &column, const QVariant &value)>;

    // The rows must carry every key column (the table's primary key unless `keyColumns` names others).
    // Throws AppError for a table the registry does not know, a table without a key, or rows lacking one
    // of its columns.
    KeyedTableModel(const QString &table, const Recordset &rows, const QStringList &keyColumns = {},
                    Connection *conn = nullptr, QObject *parent = nullptr);

    const QString &table() const { return m_table; }
    // Columns (0 is the first) whose cells cannot be edited, besides those that never can.
    void setLockedColumns(const QList<int> &columns);
    bool isEditable(int column) const;
    void setWriter(Writer writer) { m_writer = std::move(writer); }
    // The key of a row, by column name.
    QVariantMap keyOf(int row) const;
    // The reason the last write was refused; empty after a write that succeeded.
    const QString &lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the value to the row's record; on a refusal the cell keeps its old value, writeFailed is
    // emitted with the reason and the answer is false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void writeFailed(const QString &reason);

private:
    void writeThroughRowWriter(const QVariantMap &key, const QString &column, const QVariant &value);

    QString m_table;
    Connection *m_conn = nullptr;
    QStringList m_columns;     // as the rows name them
    QList<bool> m_tableColumn; // the column is one of the table's
    QList<int> m_keyIndexes;   // positions of the key columns among m_columns
    QStringList m_keyNames;
    QSet<int> m_locked;
    QList<QVariantList> m_rows;
    Writer m_writer;
    QString m_lastError;
};

} // namespace drav
