#pragma once

#include "core/db/SchemaTypes.h"

#include <QStringList>

namespace drav {

class Connection;

// CREATE TABLE for a registry table, in its column order, with its primary key.
QString createTableSql(const Connection &conn, const TableDef &table, bool temporary = false);
// ALTER TABLE ... ADD COLUMN for a registry column (NOT NULL only with a default, for the existing rows).
QString addColumnSql(const Connection &conn, const QString &table, const ColumnDef &column);
// CREATE [UNIQUE] INDEX IF NOT EXISTS; the included columns are carried by the index on PostgreSQL only.
QString createIndexSql(const Connection &conn, const QString &table, const IndexDef &index,
                       const QStringList &include = {});
bool tableExists(Connection &conn, const QString &table);
// The table's column names as the database has them (lower case on PostgreSQL).
QStringList existingColumns(Connection &conn, const QString &table);
// The columns of this connection's own TEMP table of that name; empty when it has none.
QStringList tempTableColumns(Connection &conn, const QString &table);
// Creates the table when missing, else adds the columns it lacks, in one transaction; nothing else is
// changed. A TableScope::Temp table is this connection's own TEMP table.
void ensureTable(Connection &conn, const TableDef &table);

} // namespace drav
