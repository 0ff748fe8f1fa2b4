#pragma once

#include "core/Outcome.h"
#include "core/db/SchemaTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// Appends a statement (with its placeholders, never its values) and a note to Query.txt, when the settings
// are loaded and "syenablelog" is yes (missing counts as yes) or SQL tracing is on. Returns the statement.
QString logQuery(const QString &sql, const QString &note);
// "syenablelog", read from the cache untraced (a traced read would log itself): a named reader carried out
// with the others above the database (core/settings/CommonSettings.cpp), declared here for its one user.
bool queryLogOn();
// Keeps the last 51 statements in memory, oldest first.
void addQryHistory(const QString &sql);
QStringList recentStatements();
// When each of the recent statements ran, in the same order.
QList<QDateTime> recentStatementTimes();
void clearQryHistory();
// Records a failed statement in VUN_ERROR_REPORT over a connection of its own (after the open transaction
// on SQLite) and in Error.txt. A failure while recording never reaches the caller.
void logQryError(Connection &failedOn, const QString &sql, const QString &description);
// The connection of its own that the logs of a database write over (opened on first need and kept), so
// a log row survives the rollback of the work it records.
Connection &sideConnection(Connection &of);
// Closes the error-report connections (before a database is dropped or at the end of the run).
void closeErrorReportConnections();
// Appends a time stamp line to logt.text. A file that cannot be written is refused with "Error while writing
// to logtime " and the system's reason, for the caller to show before it goes on (the stamp is a trace).
Outcome logTime(const QString &text);
// The common call of error handlers; records nothing.
inline void logError(const void *, int, const QString &, bool) {}

// The error-report table of the main database.
const TableDef &errorReportTable();

} // namespace drav
