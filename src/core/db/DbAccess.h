#pragma once

#include "core/db/Recordset.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>

namespace drav {

class Connection;

struct OpenOptions {
    Connection *conn = nullptr; // none: the shared connection
    bool allowOther = false;    // let statements other than SELECT through
    bool track = true;          // add to the recent statements
    KindHints hints;            // kinds of computed columns
};

// Opens a read-only snapshot of a SELECT. A statement whose first word (up to the first blank) is not
// SELECT is refused with error 1122 before anything is run, listed or logged. A failed query is recorded
// in VUN_ERROR_REPORT and its error passed on.
Recordset openRecordset(const QString &sql, const QVariantList &params = {}, const OpenOptions &options = {});
// Runs an action statement; a failure raises 1122 "Error has ocurred in execution query " + the database's
// text for the caller's form to show.
void execQuery(const QString &sql, const QVariantList &params = {}, Connection *conn = nullptr);
// The first column of a query's first row as a number: a sum, a count; 0 when there is no row.
double firstNumber(Connection &conn, const QString &sql, const QVariantList &params);
// The database server's clock to the second (SQLite: the machine's clock).
QDateTime getServerDate(Connection *conn = nullptr);
// The same, or this machine's clock when the shared connection is not open or cannot answer.
QDateTime serverDateOrLocal();

// The lookups below name a table and columns of the schema registry (checked before use) and bind every
// value. The extra condition is fixed text written in the program, never typed input.
// How a lookup binds its key: as text, or as a number (a text that is no number is refused).
enum class KeyKind { Text, Number };

// True when no row of the table has that value in the column. A text key is looked up as typed (quotes and
// all), without its trailing blanks; the column's own collation ignores case.
bool isRecAbsent(KeyKind kind, const QString &value, const QString &column, const QString &table,
                 const QString &extraCondition = {}, Connection *conn = nullptr);
// The value as the table stores it (its own case), or the value unchanged when no row has it.
QString getFieldValue(KeyKind kind, const QString &value, const QString &column, const QString &table,
                      const QString &extraCondition = {}, Connection *conn = nullptr);
// The column of the row whose code is given; the code itself when there is no such row.
QString getCodeField(const QString &code, const QString &table, const QString &column,
                     Connection *conn = nullptr);
// The column of each row whose code is among the codes, in one statement, keyed by the code trimmed and in
// capitals; a code with no row is absent. For reports that name many rows: read them after the main rows,
// never between them.
QHash<QString, QString> getCodeFields(const QStringList &codes, const QString &table, const QString &column,
                                      Connection *conn = nullptr);
// The result column of the first row matching up to three key pairs (a blank key column is skipped).
QString lookupValue(const QString &keyCol1, const QString &keyVal1, const QString &table,
                    const QString &resultCol, const QString &keyCol2 = {}, const QString &keyVal2 = {},
                    Connection *conn = nullptr, const QString &keyCol3 = {}, const QString &keyVal3 = {},
                    const QString &extraCondition = {});
// True when the table has a row; false on any error, a missing table included.
bool tableHasRows(const QString &table, Connection *conn = nullptr);

// True when the table can be read on the connection; false for an unknown name, an unsafe name or a
// closed connection, without a message.
bool chkTableExists(const QString &tableName, Connection *conn = nullptr);

// Identifier checks against the schema registry; both throw AppError 1122 for an unknown name. A table is
// looked up in the section of the connection's scope (ours, or the hospital product's); without a
// connection in ours first.
QString checkedTable(const QString &table);
QString checkedTable(const QString &table, const Connection &conn);
QString checkedColumn(const QString &table, const QString &column, const Connection &conn);

} // namespace drav
