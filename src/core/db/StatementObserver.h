#pragma once

#include "core/db/SchemaTypes.h"

#include <QElapsedTimer>
#include <QString>

namespace drav {

class Connection;

// Statements slower than this many seconds are kept in COMM_LONG_Query (exactly this long is not slow).
inline constexpr double kLongStatementSeconds = 4.0;
// The duration recorded for a statement that failed: above the threshold, so every failure is kept.
inline constexpr double kFailedStatementSeconds = 333333.0;

// How long a statement took by its timer. Tests put a clock of their own in; nullptr restores the real one.
using StatementClock = double (*)(const QElapsedTimer &timer);
void setStatementClock(StatementClock clock);
double statementSeconds(const QElapsedTimer &timer);

// Keeps a slow or failed statement (its text with placeholders, never its values) in COMM_LONG_Query with
// the server's time and the session code. Only on PostgreSQL; written over a connection of its own so a
// rolled-back save keeps it. Never throws: a failure while recording is dropped.
void recordLongStatement(Connection &ranOn, const QString &sql, double seconds);
inline void observeStatement(Connection &ranOn, const QString &sql, double seconds)
{
    if (seconds > kLongStatementSeconds) recordLongStatement(ranOn, sql, seconds);
}

const TableDef &longStatementTable();

} // namespace drav
