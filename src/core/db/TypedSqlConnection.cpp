#include "core/db/TypedSqlConnection.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/SqliteHandle.h"
#include "core/db/StatementText.h"
#include "core/db/TypedSqlFence.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace drav {

using namespace typedsql;

namespace {

// PostgreSQL's code of a statement cancelled, here by its statement timeout.
const QString kCancelled = QStringLiteral("57014");
// SQLite's code of a value past the connection's length limit (SQLITE_TOOBIG), and of memory past its bound
// (SQLITE_NOMEM).
const QString kSqliteTooBig = QStringLiteral("18");
const QString kSqliteNoMemory = QStringLiteral("7");
// PostgreSQL's code of a limit passed (program_limit_exceeded): what it tells of a value too large, and
// what the bound readingStatement puts on each row raises.
const QString kLimitPassed = QStringLiteral("54000");

// SQLite's bound on its memory while a typed statement runs whose rows read so far hold `held` bytes: what
// the rows leave of the statement's share, past what SQLite held at its start (`base`).
qint64 sqliteBound(qint64 base, qint64 held)
{
    return base + std::max<qint64>(0, TypedSqlSession::kStatementMemory - held);
}

} // namespace

QString rowLockRefusal(const QString &sql, DbKind kind)
{
    if (!locksRows(sql, kind)) return {};
    return QStringLiteral("A typed command cannot lock rows (FOR UPDATE, FOR SHARE): the lock would end with "
                          "the command itself and only keep the other computers' saves waiting. Leave that "
                          "clause out.");
}

int TypedSqlSession::statementSeconds(TypedSqlMode mode)
{
    return mode == TypedSqlMode::Edit ? kWriteSeconds : kStatementSeconds;
}

QString TypedSqlSession::cutText(TypedSqlMode mode)
{
    if (mode == TypedSqlMode::Edit)
        return QStringLiteral("The command was stopped after %1 s: a command that may change rows runs no "
                              "longer, so that the other computers' saves never wait behind it longer. "
                              "Change fewer rows at a time.")
            .arg(kWriteSeconds);
    return QStringLiteral("The command was stopped after %1 s, the longest a typed command runs. Ask for "
                          "fewer rows at a time.")
        .arg(kStatementSeconds);
}

QString TypedSqlSession::tooLargeText()
{
    return QStringLiteral("The command was stopped: its result is too large to show (more than %1 MB in one "
                          "row, or %2 MB in all). Ask for fewer rows, or shorter values, at a time.")
        .arg(kValueBytes / (1024 * 1024))
        .arg(kResultBytes / (1024 * 1024));
}

QString TypedSqlSession::readingStatement(const QString &sql, bool firstRowOnly) const
{
    if (!m_main.isPostgresDb()) return sql;
    // A query is read as a sub-select unless it changes rows (a WITH that does cannot stand in one, nor a
    // SELECT INTO), judged by its shape: a column called "update" leaves it a query. Unlocked, a change's
    // RETURNING rows are read through a WITH of its own.
    static const QStringList changes = {QStringLiteral("insert"), QStringLiteral("update"),
                                        QStringLiteral("delete")};
    const bool query = onlyReads(sql, DbKind::Postgres);
    const bool returning = m_mode == TypedSqlMode::Edit &&
                           changes.contains(leadingWord(sql, DbKind::Postgres)) &&
                           statementWords(sql, DbKind::Postgres).contains(QStringLiteral("returning"));
    if (!query && !returning) return sql;
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    // On lines of their own: a comment at the statement's end ends at its line. One pass of arg: the
    // statement's own text is not read for markers. A row past the bound makes chr(0), which PostgreSQL
    // refuses as a limit passed; computed from the row, so that it is not made where no row is too large.
    const QString rows = query ? QStringLiteral("SELECT drav_typed.* FROM (\n%1\n) AS drav_typed")
                               : QStringLiteral("WITH drav_changed AS (\n%1\n) SELECT drav_typed.* FROM "
                                                "drav_changed AS drav_typed");
    return (rows + QStringLiteral(" WHERE CASE WHEN octet_length(drav_typed::text) > %2 THEN "
                                  "chr(octet_length(drav_typed::text) * 0) END IS NULL%3"))
        .arg(inner, QString::number(kValueBytes), firstRowOnly ? QStringLiteral(" LIMIT 1") : QString());
}

namespace {

// The bytes of a text in UTF-8, as the database sent it, counted without making a copy.
qint64 utf8Bytes(const QString &text)
{
    qint64 bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A surrogate pair's two halves stand for four bytes.
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// Asks the PostgreSQL server to stop the statement `conn` runs, so that rows no one will read are neither
// made nor sent until the time limit; the statement then fails as cancelled, and its transaction with it.
// Nothing on SQLite, whose statement stops where its rows are no longer read.
void cancelStatement(Connection &conn)
{
    const QSqlDatabase db = conn.database();
    if (!conn.isPostgresDb() || !db.isValid() || !db.driver()) return;
    const QVariant handle = db.driver()->handle();
    // The driver names the handle by libpq's struct (PGconn is its typedef).
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return;
    PGconn *pg = *static_cast<PGconn *const *>(handle.constData());
    PGcancel *cancel = pg ? PQgetCancel(pg) : nullptr;
    if (!cancel) return;
    // A request the server does not take leaves the statement to its time limit.
    char why[256];
    PQcancel(cancel, why, int(sizeof why));
    PQfreeCancel(cancel);
}

} // namespace

void TypedResultBudget::count(const QVariant &value)
{
    // The row in the bytes the database sent; the result in what the program holds: each value's own cost,
    // and a text as its UTF-16 characters (shared, not copied, by the rows that show it).
    qint64 sent = 8;
    qint64 held = TypedSqlSession::kValueCost;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        sent = utf8Bytes(text);
        held += 2 * text.size();
    } else if (value.typeId() == QMetaType::QByteArray) {
        sent = value.toByteArray().size();
        held += 3 * sent; // the bytes, and their text where they are shown
    }
    m_used += held;
    m_row += sent;
    if (m_row > TypedSqlSession::kValueBytes || m_used > TypedSqlSession::kResultBytes) {
        cancelStatement(*m_session.m_conn);
        throw AppError(ErrGeneral, TypedSqlSession::tooLargeText());
    }
    m_session.resultHolds(m_used);
}

void TypedResultBudget::nextRow()
{
    m_row = 0;
    // The driver copies a row's values out of SQLite as it reads the row, and a copy that finds no memory
    // within the bound gives an empty value: the row is not the database's.
    sqlite3 *db = m_session.m_conn->isSqliteDb() ? sqliteHandle(m_session.m_conn->database()) : nullptr;
    if (db && sqlite3_errcode(db) == SQLITE_NOMEM)
        throw AppError(ErrGeneral, TypedSqlSession::tooLargeText());
}

TypedSqlSession::TypedSqlSession(Connection &main, TypedSqlMode mode)
    : m_main(main), m_mode(mode), m_clock(std::make_unique<typedsql::StatementClock>())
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
        m_conn = openFencedSqlite(m_main, m_mode, *m_clock);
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

Connection &TypedSqlSession::begin(const QString &sql)
{
    if (const QString refused = rowLockRefusal(sql, m_main.kind()); !refused.isEmpty())
        throw AppError(ErrGeneral, refused);
    if (!m_conn) open();
    if (m_conn->isPostgresDb()) {
        try {
            m_tx = std::make_unique<Transaction>(*m_conn);
            if (m_mode == TypedSqlMode::Read) m_conn->execute(QStringLiteral("SET TRANSACTION READ ONLY"));
            // Set again for each statement: a statement may have changed them for the session.
            m_conn->execute(
                QStringLiteral("SET LOCAL statement_timeout = '%1s'").arg(statementSeconds(m_mode)));
            m_conn->execute(QStringLiteral("SET LOCAL lock_timeout = '%1s'").arg(kLockWaitSeconds));
        } catch (...) {
            end(false);
            throw;
        }
    } else {
        m_clock->cut = false;
        // SQLite's bound on memory is the process's: it is kept for this statement alone, and the few others
        // the program runs meanwhile on other threads (the file's check) hold little of it. The hard bound
        // moves the soft one, which is put back with it.
        m_clock->softLimitBefore = sqlite3_soft_heap_limit64(-1);
        m_clock->heapBase = sqlite3_memory_used();
        m_clock->heapLimitBefore = sqlite3_hard_heap_limit64(sqliteBound(m_clock->heapBase, 0));
        m_clock->bounded = true;
        m_clock->deadline.setRemainingTime(statementSeconds(m_mode) * 1000);
    }
    return *m_conn;
}

void TypedSqlSession::resultHolds(qint64 held)
{
    if (m_clock->bounded) sqlite3_hard_heap_limit64(sqliteBound(m_clock->heapBase, held));
}

void TypedSqlSession::failed(std::exception_ptr error)
{
    const bool cutOnSqlite = m_clock->cut;
    const bool bounded = m_clock->bounded;
    bool tooLarge = false;
    end(false);
    bool cut = cutOnSqlite;
    try {
        std::rethrow_exception(error);
    } catch (const DbError &e) {
        cut = cut || (m_main.isPostgresDb() && e.nativeCode() == kCancelled);
        tooLarge = e.nativeCode() == (m_main.isSqliteDb() ? kSqliteTooBig : kLimitPassed) ||
                   (bounded && e.nativeCode() == kSqliteNoMemory);
    } catch (...) {
    }
    if (cut) throw AppError(ErrGeneral, cutText(m_mode));
    if (tooLarge) throw AppError(ErrGeneral, tooLargeText());
    std::rethrow_exception(error);
}

void TypedSqlSession::end(bool ok)
{
    m_clock->deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    m_clock->cut = false;
    if (m_clock->bounded) {
        sqlite3_hard_heap_limit64(m_clock->heapLimitBefore);
        sqlite3_soft_heap_limit64(m_clock->softLimitBefore);
    }
    m_clock->bounded = false;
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
