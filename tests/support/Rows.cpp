/*
 * Gathers the column values of test rows and writes them by one of three routes: singly through
 * the row writer, in batches, or as a bare insert statement. Each route runs its write inside
 * plantedStockWrite, so that stock figures a planted row sets apart are not held against the
 * program when the test ends.
 */
#include "support/Rows.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/RowBatch.h"
#include "core/db/RowWriter.h"
#include "core/db/SchemaTypes.h"
#include "support/DbTest.h"

#include <gtest/gtest.h>

namespace drav::test {

RowBuilder &RowBuilder::set(const QString &column, const QVariant &value)
{
    // A column set again keeps its place and first spelling and takes the new value: "Qty" = 1 and
    // then "qty" = 2 leaves "Qty" = 2.
    for (auto &[name, v] : m_cols) {
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            v = value;
            return *this;
        }
    }
    m_cols.append({column, value});
    return *this;
}

RowBuilder &RowBuilder::set(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        set(it.key(), it.value());
    return *this;
}

QVariant RowBuilder::value(const QString &column) const
{
    for (const auto &[name, v] : m_cols)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return v;
    // An invalid QVariant stands for a column that was never set.
    return {};
}

UpdateCollection RowBuilder::columns() const
{
    UpdateCollection cols;
    for (const auto &[name, v] : m_cols)
        addUpdCol(cols, name, v);
    return cols;
}

void RowBuilder::insert(Connection &conn) const
{
    UpdateCollection cols = columns();
    try {
        plantedStockWrite(conn, m_table, [&] { writeTableRow(m_table, WriteMode::Insert, cols, {}, &conn); });
    } catch (const AppError &e) {
        // The failure is recorded before the rethrow, so the test fails with the table's name even
        // if a caller catches the error.
        ADD_FAILURE() << "inserting into " << m_table.toStdString() << ": " << e.message().toStdString();
        throw;
    }
}

// Only neighbouring rows of one table share a batch, which keeps the order given: rows for A, A,
// B, A go in as three batches.
void insertAll(Connection &conn, const QList<RowBuilder> &rows)
{
    for (qsizetype first = 0; first < rows.size();) {
        const QString &table = rows[first].table();
        QList<UpdateCollection> batch;
        qsizetype end = first;
        // The row at first matches its own table, so end moves on by at least one and the outer
        // loop finishes.
        for (; end < rows.size() && rows[end].table().compare(table, Qt::CaseInsensitive) == 0; ++end)
            batch << rows[end].columns();
        try {
            plantedStockWrite(conn, table, [&] { insertRows(table, batch, &conn); });
        } catch (const AppError &e) {
            ADD_FAILURE() << "inserting into " << table.toStdString() << ": " << e.message().toStdString();
            throw;
        }
        first = end;
    }
}

// Builds the statement itself instead of going through writeTableRow, with just the columns that
// were set. A table or column the registry lacks fails the test and returns before anything is
// written; the caller carries on.
void RowBuilder::insertAsGiven(Connection &conn) const
{
    const TableDef *def = SchemaRegistry::instance().table(m_table, conn.tableScope());
    ASSERT_NE(def, nullptr) << "no table " << m_table.toStdString() << " in the schema registry";
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, v] : m_cols) {
        const ColumnDef *col = def->column(name);
        ASSERT_NE(col, nullptr) << "no column " << name.toStdString() << " in " << m_table.toStdString();
        // The registry's spelling is used because a quoted name is case-sensitive on PostgreSQL.
        names << conn.dialect().quoteIdent(col->name);
        marks << QStringLiteral("?");
        values << v;
    }
    plantedStockWrite(conn, m_table, [&] {
        conn.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(conn.dialect().quoteIdent(def->name), names.join(QLatin1Char(',')),
                              marks.join(QLatin1Char(','))),
                     values);
    });
}

} // namespace drav::test
