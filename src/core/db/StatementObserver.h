#pragma once

#include "core/AppState.h"
#include "core/db/SchemaTypes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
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

// The query analysis: while it is on (app().debugSql == -1) every statement the read and write doors run,
// and every setting looked up, is kept in vunQueryAnalyse under this PC's session code, so two PCs
// analysing at once neither see nor clear each other's rows.
enum class AnalysisKind { Statement = 0, SettingLookup = 1 };
inline bool queryAnalysisOn()
{
    return app().debugSql == -1;
}
// Keeps one row (the text with placeholders, never values). On PostgreSQL it goes over the logs' own
// connection, on SQLite over the connection that ran the statement. Never throws.
void recordAnalysis(Connection &ranOn, const QString &text, double seconds, AnalysisKind kind);

inline void observeStatement(Connection &ranOn, const QString &sql, double seconds)
{
    if (seconds > kLongStatementSeconds) recordLongStatement(ranOn, sql, seconds);
    if (queryAnalysisOn()) recordAnalysis(ranOn, sql, seconds, AnalysisKind::Statement);
}

// One kept row of the analysis.
struct AnalysisRow {
    double id = 0; // running number within the program's run
    QString text;
    double seconds = 0;
    QDateTime loggedAt;
    double timer = 0; // seconds since midnight when kept, to four places
};
// This session's rows of a kind, newest first; at most `limit` when it is above 0.
QList<AnalysisRow> analysisRows(Connection &conn, AnalysisKind kind, int limit = 0);
// How many statements this session has kept.
int analysisStatementCount(Connection &conn);
// Makes sure vunQueryAnalyse exists, empties this session's rows and switches the analysis on.
void beginQueryAnalysis(Connection &conn);
inline void endQueryAnalysis()
{
    app().debugSql = 0;
}
// Empties this session's rows (the analyser closed through its print frame).
void clearQueryAnalysis(Connection &conn);

const TableDef &longStatementTable();
const TableDef &queryAnalysisTable();

} // namespace drav
