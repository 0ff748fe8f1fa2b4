#include "core/db/ConnectionInternals.h"

#include "core/AppError.h"
#include "core/db/UnboundedStatements.h"

#include <QSqlError>
#include <QTimeZone>

// A lost server session and the new one opened in its place.
namespace drav {

namespace {

// A statement that may run again on a new session when the old one was found lost: a read, or the start
// of a transaction. A change outside a transaction may have reached the server before the loss.
bool isRepeatable(const QString &sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("BEGIN")) ||
           head.startsWith(QLatin1String("SHOW"));
}

} // namespace

const QString &lostSessionText()
{
    static const QString text =
        QStringLiteral("The server could not be reached: the connection to the database was lost.");
    return text;
}

SqlResult Connection::run(const QString &sql, const QVariantList &params)
{
    if (m_lost && m_reconnects && m_depth == 0) reopen();
    try {
        return runOnce(sql, params);
    } catch (const DbError &e) {
        // The first statement after a loss meets it: a read, or the start of a transaction, runs again on a
        // new session once the server answers.
        if (e.failure() != DbFailure::Unreachable || !m_reconnects || m_depth > 0 || !isRepeatable(sql))
            throw;
        reopen();
        return runOnce(sql, params);
    }
}

void Connection::setUpSession()
{
    runOnce(QStringLiteral("SET statement_timeout = %1").arg(kClerkStatementTimeoutMs), {});
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (!zone.isEmpty() && zone != "UTC") {
        try {
            runOnce(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {QString::fromUtf8(zone)});
        } catch (const DbError &e) {
            // The server does not know the zone's name; it keeps its own.
            if (e.failure() == DbFailure::Unreachable) throw;
        }
    }
}

void Connection::reopen()
{
    // The statements and results of the lost session go with it (closed first: a statement of a closed
    // database is not freed on the server).
    QSqlDatabase db = database();
    db.close();
    m_statements.clear();
    ++*m_statementSerial;
    if (!db.open()) {
        const QString why = db.lastError().text().section(QLatin1Char('\n'), 0, 0).trimmed();
        db.close();
        m_lost = true;
        throw DbError(DbFailure::Unreachable,
                      why.isEmpty() ? lostSessionText()
                                    : QStringLiteral("The server could not be reached (%1).").arg(why),
                      {});
    }
    m_lost = false;
    setUpSession();
}

} // namespace drav
