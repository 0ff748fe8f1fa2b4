#include "core/db/StatementObserver.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"

#include <QDateTime>

namespace drav {

namespace {

double realClock(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

StatementClock g_clock = &realClock;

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
        QDateTime now = QDateTime::currentDateTime();
        SqlResult q = own.run(own.dialect().serverDateSql());
        if (q.next()) now = q.value(0).toDateTime();
        q.finish();
        own.execute(QStringLiteral("insert into COMM_LONG_Query (qry,lastmod,timetaken_sec,sessionid) "
                                   "values (?,?,?,?)"),
                    {sql, now, seconds, app().sessionId.left(20)});
    } catch (...) {
        // The statement's own outcome matters to the caller; a lost log row does not.
    }
}

} // namespace drav
