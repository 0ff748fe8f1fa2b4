/*
 * Measures statements and writes log rows about them into two tables, one for slow or failed
 * statements and one for the query analysis. An observed statement's seconds come from the
 * replaceable clock, and the header's inline observer decides which of the two recorders gets
 * them. Both recorders swallow their own exceptions, so logging cannot fail the statement being
 * logged. Analysis rows can be written only once beginQueryAnalysis has made their table; they are
 * then read, counted and cleared by session code.
 */
#include "core/db/StatementObserver.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"

#include <QDateTime>

#include <cmath>

namespace drav {

namespace {

double realClock(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Never null: setStatementClock puts the real clock back when given null, so statementSeconds
// calls it unchecked.
StatementClock g_clock = &realClock;
// The running number of analysis rows: never reset within a run, so a new analysis numbers on.
double g_analysisCount = 0;

// On PostgreSQL the row goes over a separate connection, so a rollback on `ranOn` leaves it in
// place; on SQLite it shares the transaction of `ranOn` and is rolled back with it.
Connection &analysisConnection(Connection &ranOn)
{
    return ranOn.isPostgresDb() ? sideConnection(ranOn) : ranOn;
}

QString sessionCode()
{
    // Cut to the column's varchar(20). Writing, reading and clearing share this cut, so a
    // 25-character id still matches its own rows.
    return app().sessionId.left(20);
}

} // namespace

void setStatementClock(StatementClock clock)
{
    g_clock = clock ? clock : &realClock;
}

double statementSeconds(const QElapsedTimer &timer)
{
    return g_clock(timer);
}

const TableDef &longStatementTable()
{
    static const TableDef t =
        tableFromSpecs(QStringLiteral("COMM_LONG_Query"),
                       {QStringLiteral("qry,qry memo null"), QStringLiteral("lastmod,lastmod DateTime null"),
                        QStringLiteral("timetaken_sec,timetaken_sec float null"),
                        QStringLiteral("sessionid,sessionid varchar(20) null")});
    return t;
}

void recordLongStatement(Connection &ranOn, const QString &sql, double seconds)
{
    if (!ranOn.isPostgresDb()) return;
    try {
        Connection &own = sideConnection(ranOn);
        ensureTable(own, longStatementTable());
        // The local time stands in when the server's date query gives no row.
        QDateTime now = QDateTime::currentDateTime();
        SqlResult q = own.run(own.dialect().serverDateSql());
        if (q.next()) now = q.value(0).toDateTime();
        // Ends the date query before the same connection runs the insert.
        q.finish();
        own.execute(QStringLiteral("insert into COMM_LONG_Query (qry,lastmod,timetaken_sec,sessionid) "
                                   "values (?,?,?,?)"),
                    {sql, now, seconds, app().sessionId.left(20)});
    } catch (...) {
        // The statement's own outcome matters to the caller; a lost log row does not.
    }
}

const TableDef &queryAnalysisTable()
{
    static const TableDef t = tableFromSpecs(
        QStringLiteral("vunQueryAnalyse"),
        {QStringLiteral("qryId,qryId float null"), QStringLiteral("qry,qry memo null"),
         QStringLiteral("qryTime,qryTime float null"), QStringLiteral("vuncmdtype,vuncmdtype integer null"),
         QStringLiteral("vunQueryEndTime,vunQueryEndTime DateTime null"),
         QStringLiteral("vunQueryTimer,vunQueryTimer float null"),
         QStringLiteral("sessionid,sessionid varchar(20) null")});
    return t;
}

void recordAnalysis(Connection &ranOn, const QString &text, double seconds, AnalysisKind kind)
{
    try {
        Connection &own = analysisConnection(ranOn);
        const QDateTime now = QDateTime::currentDateTime();
        // Rounded to hundredths of a second: 45,296,789 ms becomes 4,529,678.9, then 4,529,679,
        // then 45296.79.
        const double timer = std::round(now.time().msecsSinceStartOfDay() / 10.0) / 100.0;
        // Counted before the insert, so a failed insert leaves a gap in the numbers rather than a
        // repeated one.
        g_analysisCount += 1;
        own.execute(QStringLiteral("insert into vunQueryAnalyse "
                                   "(qryId,qry,qryTime,vuncmdtype,vunQueryEndTime,vunQueryTimer,sessionid) "
                                   "values (?,?,?,?,?,?,?)"),
                    {g_analysisCount, text, seconds, int(kind), now, timer, sessionCode()});
    } catch (...) {
        // The analysis must never change what the statement it records did.
    }
}

QList<AnalysisRow> analysisRows(Connection &conn, AnalysisKind kind, int limit)
{
    QList<AnalysisRow> out;
    if (!tableExists(conn, queryAnalysisTable().name)) return out;
    SqlResult q = conn.run(QStringLiteral("select qryId, qry, qryTime, vunQueryEndTime, vunQueryTimer "
                                          "from vunQueryAnalyse where vuncmdtype = ? and sessionid = ? "
                                          "order by qryId desc"),
                           {int(kind), sessionCode()});
    // The limit is applied while reading, not in the SQL; 0 or a negative one takes every row.
    while (q.next() && (limit <= 0 || out.size() < limit))
        out << AnalysisRow{q.value(0).toDouble(), q.value(1).toString(), q.value(2).toDouble(),
                           q.value(3).toDateTime(), q.value(4).toDouble()};
    return out;
}

int analysisStatementCount(Connection &conn)
{
    if (!tableExists(conn, queryAnalysisTable().name)) return 0;
    // The literal 0 is AnalysisKind::Statement, so setting lookups are not counted; the two must
    // stay equal.
    SqlResult q = conn.run(QStringLiteral("select count(*) from vunQueryAnalyse where vuncmdtype = 0 and "
                                          "sessionid = ?"),
                           {sessionCode()});
    return q.next() ? q.value(0).toInt() : 0;
}

void beginQueryAnalysis(Connection &conn)
{
    ensureTable(conn, queryAnalysisTable());
    clearQueryAnalysis(conn);
    // Switched on last, so the set-up statements above are not recorded as part of the analysis.
    app().debugSql = -1;
}

void clearQueryAnalysis(Connection &conn)
{
    if (!tableExists(conn, queryAnalysisTable().name)) return;
    conn.execute(QStringLiteral("delete from vunQueryAnalyse where sessionid = ?"), {sessionCode()});
}

} // namespace drav
