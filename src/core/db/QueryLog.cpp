/*
 * Keeps a trace of the SQL the program runs: a short history in memory, a text log of statements,
 * and for failures a line in an error file and a row in an error table. A failure goes to the file
 * first and then to the table, over a side connection kept per connection text, so the row does
 * not depend on the failed connection's transaction. The history and its times are two parallel
 * lists, which adding and clearing must change together.
 */
#include "core/db/QueryLog.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/db/TableBuilder.h"
#include "core/util/FileWriting.h"

#include <QDateTime>
#include <QTime>
#include <cerrno>
#include <cstring>
#include <map>

namespace drav {

namespace {

QStringList &history()
{
    static QStringList list;
    return list;
}

// When each statement of the history ran, in the same order.
QList<QDateTime> &historyTimes()
{
    static QList<QDateTime> list;
    return list;
}

// One error-report connection per database, opened on first need and kept.
std::map<QString, std::unique_ptr<Connection>> &reportConnections()
{
    static std::map<QString, std::unique_ptr<Connection>> conns;
    return conns;
}

void writeErrorReport(Connection &failedOn, const QString &sql, const QString &description,
                      const QDateTime &when)
{
    Connection &own = sideConnection(failedOn);
    ensureTable(own, errorReportTable());
    // The day is the database server's: the failed connection may be in an aborted transaction, so its own
    // connection asks. An embedded file has no other clock than this machine's.
    QDate day = when.date();
    // The day taken at the failure stays in use for SQLite, and also when the server's query
    // returns no row.
    if (!own.isSqliteDb()) {
        SqlResult q = own.run(own.dialect().serverDateSql());
        if (q.next()) day = q.value(0).toDateTime().date();
    }
    // Only the day is stored, at 00:00. The failed statement is bound as a value, so quotes inside
    // it need no escaping.
    own.execute(
        QStringLiteral("insert into VUN_ERROR_REPORT (QryDateTime,ErrDescription,qryText,qryUser,qryProgram,"
                       "qryVersion,qrySessionId) values (?,?,?,?,?,?,?)"),
        {QDateTime(day, QTime(0, 0)), description, sql, app().userName, app().progId, app().version,
         app().sessionId});
}

void writeErrorFile(const QString &line)
{
    // A blank path means no error file is kept.
    if (app().errLogPath.isEmpty()) return;
    appendPrivateFile(app().errLogPath, isoDateTime(QDateTime::currentDateTime()) + QLatin1Char('\t') + line +
                                            QLatin1Char('\n'));
}

} // namespace

const TableDef &errorReportTable()
{
    static const TableDef t = tableFromSpecs(QStringLiteral("VUN_ERROR_REPORT"),
                                             {QStringLiteral("QryDateTime,QryDateTime datetime null"),
                                              QStringLiteral("ErrDescription,ErrDescription memo null"),
                                              QStringLiteral("qryText,qryText memo null"),
                                              QStringLiteral("qryUser,qryUser varchar(50) null"),
                                              QStringLiteral("qryProgram,qryProgram varchar(50) null"),
                                              QStringLiteral("qryVersion,qryVersion varchar(50) null"),
                                              QStringLiteral("qrySessionId,qrySessionId varchar(50) null")});
    return t;
}

QString logQuery(const QString &sql, const QString &note)
{
    if (app().tun.isEmpty()) return sql;
    // The setting is asked only when SQL tracing is off; either one is enough to log.
    if (app().debugSql == 0 && !queryLogOn()) return sql;
    // Line breaks become blanks so that each statement takes one line of the log. replace()
    // changes its string in place, so it works on a copy and the caller gets the statement back
    // unchanged.
    if (!app().qryLogPath.isEmpty())
        appendPrivateFile(app().qryLogPath, isoDateTime(QDateTime::currentDateTime()) + QLatin1Char('\t') +
                                                QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                                                note + QLatin1Char('\n'));
    return sql;
}

void addQryHistory(const QString &sql)
{
    QStringList &h = history();
    QList<QDateTime> &t = historyTimes();
    // The oldest goes before the new one is added: with 50 held nothing is removed and the list
    // grows to 51; with 51 held one goes and one comes, so it stays at 51.
    if (h.size() > 50) {
        h.removeFirst();
        if (!t.isEmpty()) t.removeFirst();
    }
    h << sql;
    // The clock in UTC: a local time reads the time zone file at every statement; shown in local time.
    t << QDateTime::currentDateTimeUtc();
}

Connection &sideConnection(Connection &of)
{
    const QString key = of.connSpec().toLine();
    auto &conns = reportConnections();
    auto it = conns.find(key);
    // A sibling is opened only when the key is not found. If opening throws, nothing is stored and
    // the next call tries again.
    if (it == conns.end()) it = conns.emplace(key, of.openSibling()).first;
    return *it->second;
}

void closeErrorReportConnections()
{
    // References handed out by sideConnection end here, so none may be used afterwards; the next
    // call for a database opens a new connection.
    reportConnections().clear();
}

QStringList recentStatements()
{
    return history();
}
QList<QDateTime> recentStatementTimes()
{
    QList<QDateTime> local;
    for (const QDateTime &t : historyTimes())
        local << t.toLocalTime();
    return local;
}
void clearQryHistory()
{
    history().clear();
    historyTimes().clear();
}

void logQryError(Connection &failedOn, const QString &sql, const QString &description)
{
    // A failure to write the file is swallowed here so that the table row is still tried.
    try {
        writeErrorFile(QStringLiteral("Error in Query ") + sql + QStringLiteral(" : ") + description);
    } catch (...) {
    }
    // The date is taken now, even when the row waits for the transaction to end.
    const QDateTime when = QDateTime::currentDateTime();
    // The texts are copied because the record may run after this call has returned. The connection
    // is held by reference, so it must still exist when its transaction ends.
    auto record = [&failedOn, sql, description, when]() {
        try {
            writeErrorReport(failedOn, sql, description, when);
        } catch (const std::exception &e) {
            // A row that could not be written leaves its reason in the error file; if that fails
            // too, the report is given up quietly.
            try {
                writeErrorFile(QStringLiteral("Could not record the failed query: ") +
                               QString::fromUtf8(e.what()));
            } catch (...) {
            }
        }
    };
    // An SQLite file takes one writer at a time: the report waits until the open transaction ends.
    if (failedOn.isSqliteDb() && failedOn.inTransaction())
        failedOn.afterTransaction(record);
    else
        record();
}

Outcome logTime(const QString &text)
{
    const QString path = (app().appDir.isEmpty() ? appFolder() : app().appDir) + QStringLiteral("/logt.text");
    const QTime t = QTime::currentTime();
    // The time is written as seconds since midnight: 01:00:05.250 becomes 3605.250, so two stamps
    // of one day can be subtracted directly.
    const double secs = t.msecsSinceStartOfDay() / 1000.0;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd/MMM/yyyy")) +
                         QStringLiteral("   ") + QString::number(secs, 'f', 3) + QStringLiteral("  ") + text +
                         QLatin1Char('\n');
    // Cleared first so that an old error code is not given as the reason; if it is still 0 after a
    // failed write, the reason reads "short write".
    errno = 0;
    if (appendPrivateFile(path, line)) return Outcome{.done = true};
    const QString why = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("short write");
    return Outcome::refused(QStringLiteral("Error while writing to logtime ") + why);
}

} // namespace drav
