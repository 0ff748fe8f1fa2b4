#pragma once

#include "core/formstate/ColumnReportSender.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// What the table browser ("Trial") reads of the database: its catalogue for the tables and their columns,
// the schema registry for the columns' kinds and sizes. Names typed by the user are only ever compared
// with the catalogue's; none reaches a statement.

struct TableColumnInfo {
    QString name;
    QString type;       // the kind's name with the defined size: "varChar(50)", "char(2)", "Integer"
    int attributes = 0; // 1 fixed length, 2 nullable, their sum
};

// The tables of the database in capitals, sorted, leaving out the report work tables (names starting with
// XT in any case) and the per-connection work tables.
QStringList browsableTables(Connection &conn);
// The columns of a table in the table's order; empty for a table the catalogue does not hold.
QList<TableColumnInfo> tableColumns(Connection &conn, const QString &table);
// The structure of a table as one report column "Field" ("name    type" per column) under the table's name
// in capitals; no rows for an empty name or a table the catalogue does not hold. Built in memory: no work
// table that other PCs share is emptied.
ColumnReport tableStructureReport(Connection &conn, const QString &table);
// The printed structure of every table of the database, work tables included, in the catalogue's order:
// per table a starred title line (condensed print off first), the "---Fields--" / "---Type--" heads and a
// line per column with its type, each part right-justified in 30 characters.
QStringList structureLines(Connection &conn);
// The row of `tables` whose name equals the typed one, ignoring case (a prefix does not count); -1 for none.
int findTableRow(const QStringList &tables, const QString &typed);
// The answer of the primary-key check for a typed table name: the key's columns, "No primary set on This '"
// name "' table", or "Table Not found".
QString primaryKeyMessage(Connection &conn, const QString &table);
// Exports a table chosen from the browser's list to "<table>.xml" in the application folder and returns
// the file's path. Throws AppError for a name not in the list, or one whose table holds passwords.
QString exportListedTable(Connection &conn, const QString &typed);

} // namespace drav
