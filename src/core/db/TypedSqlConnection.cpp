#include "core/db/TypedSqlConnection.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/TypedSqlFence.h"

#include <QThread>

namespace drav {

using namespace typedsql;

TypedSqlSession::TypedSqlSession(Connection &main, TypedSqlMode mode) : m_main(main), m_mode(mode)
{
    open();
}

TypedSqlSession::~TypedSqlSession()
{
    close();
}

void TypedSqlSession::open()
{
    if (m_main.isSqliteDb()) {
        m_conn = openFencedSqlite(m_main, m_mode);
        return;
    }
    const QString group =
        typedSqlRoleName(scalarText(m_main, QStringLiteral("SELECT current_database()")), m_mode);
    // The roles are made on a connection of their own, committed before the log-on whatever the shared
    // connection has open; it stays to drop the session's role at the end.
    if (!m_admin) m_admin = m_main.openSibling();
    // Another PC opening the same window at the same moment changes the group at once: one more try then
    // succeeds.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        QString made;
        try {
            SessionRole role;
            {
                Transaction tx(*m_admin);
                role = prepareSessionRole(*m_admin, group, m_mode);
                tx.commit();
            }
            made = role.name;
            m_conn = Connection::open(sessionRoleSpec(m_main.connSpec(), role.name),
                                      QString::fromLatin1(role.password));
            m_conn->setTableScope(m_main.tableScope());
            if (m_mode == TypedSqlMode::Read)
                m_conn->run(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
            m_role = role.name;
            return;
        } catch (const FinalRefusal &) {
            throw;
        } catch (const AppError &e) {
            m_conn.reset();
            if (!made.isEmpty()) dropRoleIfAllowed(*m_admin, made);
            if (attempt >= kTries)
                throw AppError(ErrGeneral,
                               QStringLiteral("Typed statements run under a database role of the group %1, "
                                              "which could not be prepared or log on: %2. Ask the "
                                              "database administrator to let the roles of %1 log on with a "
                                              "password from this PC.")
                                   .arg(group, e.message()));
            QThread::msleep(50 * attempt);
        }
    }
}

void TypedSqlSession::close()
{
    m_tx.reset();
    m_conn.reset();
    if (m_admin && !m_role.isEmpty()) {
        try {
            dropRoleIfAllowed(*m_admin, m_role);
        } catch (...) {
            // A later session drops it once its log-on time is over.
        }
    }
    m_role.clear();
}

Connection &TypedSqlSession::begin()
{
    if (!m_conn) open();
    if (m_conn->isPostgresDb()) {
        try {
            m_tx = std::make_unique<Transaction>(*m_conn);
            if (m_mode == TypedSqlMode::Read) m_conn->execute(QStringLiteral("SET TRANSACTION READ ONLY"));
            // Set again for each statement: a statement may have changed them for the session.
            m_conn->execute(QStringLiteral("SET LOCAL statement_timeout = '%1s'").arg(kStatementSeconds));
            m_conn->execute(QStringLiteral("SET LOCAL lock_timeout = '%1s'").arg(kLockWaitSeconds));
        } catch (...) {
            end(false);
            throw;
        }
    }
    return *m_conn;
}

void TypedSqlSession::end(bool ok)
{
    if (!m_conn || !m_conn->isPostgresDb()) return;
    const std::unique_ptr<Transaction> tx = std::move(m_tx);
    if (tx && ok && m_mode == TypedSqlMode::Edit) {
        tx->commit(); // a failure is the statement's: the caller ends it again as failed
    } else if (tx) {
        try {
            tx->rollback();
        } catch (...) {
            close();
            return;
        }
    }
    // Session locks survive the transaction: they go with the statement that took them.
    try {
        m_conn->run(QStringLiteral("SELECT pg_advisory_unlock_all()")).finish();
    } catch (...) {
        close();
    }
}

std::unique_ptr<TypedSqlSession> openTypedSqlSession(Connection &main, TypedSqlMode mode)
{
    return std::make_unique<TypedSqlSession>(main, mode);
}

QString typedSqlRoleName(const QString &databaseName, TypedSqlMode mode)
{
    QString db;
    for (const QChar ch : databaseName.toLower())
        db += (ch.isLetterOrNumber() && ch.unicode() < 128) ? ch : QLatin1Char('_');
    // Room is left for a session's "_" and eight hex digits within the 63 characters of a name.
    return (mode == TypedSqlMode::Read ? QStringLiteral("drav_reader_") : QStringLiteral("drav_editor_")) +
           db.left(40);
}

} // namespace drav
