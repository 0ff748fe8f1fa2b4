/*
 * Keeps a copy of a recordset's cells in memory and sends an edited cell to the database before
 * that copy changes. The constructor resolves the table and its key through the schema registry
 * and installs writeThroughRowWriter as the default writer. Views ask flags, which relies on
 * isEditable; setData repeats that check, builds the record's key with keyOf and calls m_writer.
 * An AppError from the writer ends as writeFailed and an unchanged cell.
 */
#include "core/model/KeyedTableModel.h"

#include "core/AppError.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"

namespace drav {

KeyedTableModel::KeyedTableModel(const QString &table, const Recordset &rows, const QStringList &keyColumns,
                                 Connection *conn, QObject *parent)
    : QAbstractTableModel(parent), m_conn(conn)
{
    const TableDef *def = SchemaRegistry::instance().table(table.trimmed());
    if (!def) throw AppError(ErrGeneral, QStringLiteral("There is no table \"%1\".").arg(table.trimmed()));
    m_table = def->name;
    const QStringList keys = keyColumns.isEmpty() ? def->primaryKey : keyColumns;
    if (keys.isEmpty())
        throw AppError(
            ErrGeneral,
            QStringLiteral("The table \"%1\" has no key: its rows cannot be edited.").arg(m_table));
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const QString name = rows.field(i).name;
        // m_columns and m_tableColumn grow together, one entry per recordset field, so one column
        // number serves both lists and the cells of m_rows.
        m_columns << name;
        m_tableColumn << (def->column(name) != nullptr);
    }
    for (const QString &k : keys) {
        const ColumnDef *col = def->column(k);
        const int at = rows.fieldIndex(k);
        // A key column must exist both in the table and in the rows: without its value keyOf could
        // not tell which record a row stands for.
        if (!col || at < 0)
            throw AppError(
                ErrGeneral,
                QStringLiteral("The rows of \"%1\" must include its key column \"%2\".").arg(m_table, k));
        m_keyIndexes << at;
        m_keyNames << col->name;
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < rows.fieldCount(); ++c)
            values << rows.valueAt(r, c);
        m_rows << values;
    }
    m_writer = [this](const QVariantMap &key, const QString &column, const QVariant &value) {
        writeThroughRowWriter(key, column, value);
    };
}

void KeyedTableModel::setLockedColumns(const QList<int> &columns)
{
    // Replaces the earlier set, so an empty list unlocks what was locked this way.
    m_locked = QSet<int>(columns.begin(), columns.end());
}

bool KeyedTableModel::isEditable(int column) const
{
    // The range test comes first because at() must not get an index outside the list. Key columns
    // stay fixed, as their cached values find the record on the next write.
    return column >= 0 && column < m_columns.size() && m_tableColumn.at(column) &&
           !m_keyIndexes.contains(column) && !m_locked.contains(column);
}

QVariantMap KeyedTableModel::keyOf(int row) const
{
    QVariantMap key;
    // The two key lists run in parallel: with indexes {2, 0} and names {A, B}, A is taken from
    // cell 2 and B from cell 0.
    for (int i = 0; i < m_keyIndexes.size(); ++i)
        key.insert(m_keyNames.at(i), m_rows.at(row).at(m_keyIndexes.at(i)));
    return key;
}

int KeyedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int KeyedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant KeyedTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return m_rows.at(index.row()).at(index.column());
}

QVariant KeyedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return m_columns.value(section);
}

Qt::ItemFlags KeyedTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && isEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool KeyedTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditable(index.column())) return false;
    QVariant &cell = m_rows[index.row()][index.column()];
    // An equal value counts as success without a write, and m_lastError keeps what it held.
    if (cell == value) return true;
    try {
        m_writer(keyOf(index.row()), m_columns.at(index.column()), value);
    } catch (const AppError &e) {
        m_lastError = e.message();
        emit writeFailed(m_lastError);
        return false;
    }
    m_lastError.clear();
    cell = value;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void KeyedTableModel::writeThroughRowWriter(const QVariantMap &key, const QString &column,
                                            const QVariant &value)
{
    UpdateCollection cols;
    addUpdCol(cols, column, value);
    SqlPart cond;
    for (auto it = key.begin(); it != key.end(); ++it)
        appendCond(cond, it.key() + QStringLiteral(" = ?"), {it.value()});
    // Any count but one is refused, zero meaning that the key no longer matches. Under setData the
    // error is caught there and reported through writeFailed.
    if (writeTableRow(m_table, WriteMode::Update, cols, cond, m_conn) != 1)
        throw AppError(ErrGeneral, QStringLiteral("The row of \"%1\" was changed or removed by someone else; "
                                                  "show the rows again.")
                                       .arg(m_table));
}

} // namespace drav
