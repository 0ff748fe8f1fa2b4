/*
 * Holds bill lines in memory so that the line arithmetic can run without a grid. Each row is a map
 * of cell texts under lower-case names, so reading and writing ignore case.
 */
#pragma once

#include "billing/grid/BillLines.h"

#include <QMap>
#include <QStringList>

namespace drav::test {

// The bill's lines as a plain table: the columns named at construction, rows from 1.
class TableLines : public BillLines {
public:
    explicit TableLines(QStringList keys) : m_keys(std::move(keys)) {}

    // Adds a line from "key=value" pairs and answers its number.
    int addRow(const QMap<QString, QString> &cells)
    {
        QMap<QString, QString> row;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            row.insert(it.key().toLower(), it.value());
        m_rows.append(row);
        return int(m_rows.size());
    }

    TxCode tc() const override { return TxCode::Sale; }
    QString billNo() const override { return {}; }
    QDate billDate() const override { return {}; }
    QString partyCode() const override { return {}; }
    // The names given at construction are consulted only here; a cell can be written and read
    // under a name that is not among them.
    bool hasColumn(const QString &key) const override { return m_keys.contains(key, Qt::CaseInsensitive); }
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return 1; }
    QString text(int row, const QString &key) const override
    {
        // A cell never written reads as empty text, but the row itself must exist.
        return m_rows.at(row - 1).value(key.toLower());
    }
    void setText(int row, const QString &key, const QString &value) override
    {
        m_rows[row - 1].insert(key.toLower(), value);
    }
    int insertRowAfter(int row) override
    {
        // The 1-based row equals the 0-based place just after it: 0 inserts at the top and answers
        // 1.
        m_rows.insert(row, {});
        return row + 1;
    }
    void removeRow(int row) override { m_rows.removeAt(row - 1); }
    // Nothing is recalculated after a write, so tests call the arithmetic themselves.
    void recalcRow(int) override {}

private:
    QStringList m_keys;
    QList<QMap<QString, QString>> m_rows;
};

} // namespace drav::test
