#pragma once

#include "core/db/SchemaTypes.h"

#include <QStringList>

namespace drav {

class Connection;

// CREATE TABLE for a registry table, in its column order, with its primary key.
QString createTableSql(const Connection &conn, const TableDef &table, bool temporary = false);
bool tableExists(Connection &conn, const QString &table);
// The table's column names as the database has them (lower case on PostgreSQL).
QStringList existingColumns(Connection &conn, const QString &table);
// Creates the table when missing, else adds the columns it lacks; nothing else is changed.
void ensureTable(Connection &conn, const TableDef &table);

} // namespace drav
