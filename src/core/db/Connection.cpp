#include "core/db/Connection.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/ConnectionInternals.h"
#include "core/db/Conninfo.h"
#include "core/db/SqliteFailure.h"
#include "core/db/StatementGuard.h"
#include "core/db/WriteHold.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <sqlite3.h>

namespace drav {

namespace {

std::atomic<int> g_openTransactions{0};
std::atomic<bool> g_strictReads{false};

std::vector<std::function<void()>> &idleCallbacks()
{
    static std::vector<std::function<void()>> callbacks;
    return callbacks;
}
std::atomic<int> g_connectionSerial{0};
constexpr int kStatementCacheSize = 128;

qint64 steadyNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The write-ahead log is copied into the database once this much has been written to it since the last
// copy (SQLite's own default is about 4 MB); the copy runs after a commit, never inside a save.
constexpr qint64 kCheckpointWalBytes = 4 * 1024 * 1024;

// SQLite calls this after each commit with the number of pages the log holds since it last started over;
// what the commit added is the difference from the count before (the whole count when the log started over).
// Neither the log's length nor its file's size can decide a copy: while a reader holds an old snapshot the
// log cannot start over, and a copy never shrinks the file, so either would copy after every later save.
int noteWalPages(void *log, sqlite3 *, const char *, int count)
{
    auto *pages = static_cast<Connection::WalPages *>(log);
    pages->sinceCopy += count >= pages->inLog ? count - pages->inLog : count;
    pages->inLog = count;
    if (pages->savesHeld) ++*pages->savesHeld;
    return SQLITE_OK;
}

// A new database file is made private before SQLite opens it; SQLite gives its -wal and -shm files the
// same mode.
void createPrivateFile(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:")) ||
        QFileInfo::exists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return; // SQLite reports what is wrong
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// PostgreSQL's codes of a session that ended: connection exceptions (08...) and the server's ending of it
// (57P01 shutdown, 57P02 crash, 57P03 not yet accepting, 57P05 idle timeout).
bool endsSession(const QString &code)
{
    return code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"));
}

bool isSchemaChange(const QString &sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
           head.startsWith(QLatin1String("DROP"));
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(handle.constData())
               : nullptr;
}

Connection::Connection(ConnectionSpec connSpec) : m_spec(std::move(connSpec)), m_dialect(m_spec.kind)
{
    m_name = QStringLiteral("drav_%1").arg(++g_connectionSerial);
}

std::unique_ptr<Connection> Connection::open(const ConnectionSpec &connSpec)
{
    std::unique_ptr<Connection> c(new Connection(connSpec));
    c->connect();
    return c;
}

std::unique_ptr<Connection> Connection::open(const ConnectionSpec &connSpec, const QString &password)
{
    std::unique_ptr<Connection> c(new Connection(connSpec));
    c->m_password = password;
    c->connect();
    return c;
}

std::unique_ptr<Connection> Connection::openSibling() const
{
    auto sibling = open(m_spec, m_password);
    sibling->m_tableScope = m_tableScope;
    sibling->m_reconnects = m_reconnects;
    return sibling;
}

void Connection::connect()
{
    QSqlDatabase db;
    if (isSqliteDb()) {
        if (m_spec.text.trimmed().isEmpty())
            throw AppError(ErrGeneral, QStringLiteral("No database file is named."));
        createPrivateFile(m_spec.text.trimmed());
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_spec.text.trimmed());
        // A connection waits for another's write lock by SQLite's own busy handler, up to the busy timeout,
        // then is refused in words (SqliteTrouble::Busy): one PC's program and a second copy beside it meet
        // the lock at a clerk's pace, where a wait of the program's own measured no better. Several counters
        // at once are a PostgreSQL server's work.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeout));
    } else {
        const auto opts = parseConninfo(m_spec.text);
        if (holdsPassword(m_spec)) throw AppError(ErrGeneral, passwordInConnectionText());
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        QStringList rest;
        for (auto it = opts.constBegin(); it != opts.constEnd(); ++it) {
            const QString &k = it.key();
            if (k == QLatin1String("host") || k == QLatin1String("hostaddr"))
                db.setHostName(it.value());
            else if (k == QLatin1String("port"))
                db.setPort(it.value().toInt());
            else if (k == QLatin1String("dbname"))
                db.setDatabaseName(it.value());
            else if (k == QLatin1String("user"))
                db.setUserName(it.value());
            else
                rest << k + QLatin1Char('=') + it.value();
        }
        // A server that does not answer is given up after a while, not after the system's minutes.
        if (!opts.contains(QStringLiteral("connect_timeout"))) rest << QStringLiteral("connect_timeout=10");
        db.setConnectOptions(rest.join(QLatin1Char(';')));
        if (!m_password.isEmpty()) db.setPassword(m_password);
    }
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) {
        const QString why = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw AppError(ErrGeneral, QStringLiteral("Could not open the database: ") + why);
    }
    if (isSqliteDb()) {
        // Until the opening has gone through, closing copies no log into the file: a file whose opening fails
        // (damaged) keeps its log as it was.
        sqlite3 *handle = sqliteHandle(db);
        const bool logHeld = QFileInfo(m_spec.text.trimmed() + QStringLiteral("-wal")).size() > 0;
        if (handle && logHeld) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        run(QStringLiteral("PRAGMA journal_mode=WAL"));
        run(QStringLiteral("PRAGMA foreign_keys=ON"));
        // FULL: a commit is on the disk when it returns, so a saved bill survives a power cut (NORMAL in
        // WAL mode may lose the last commits).
        run(QStringLiteral("PRAGMA synchronous=FULL"));
        // 64 MB of page cache and the file mapped into memory: the balance queries read every line.
        run(QStringLiteral("PRAGMA cache_size=-65536"));
        run(QStringLiteral("PRAGMA mmap_size=1073741824"));
        // In memory: a save's savepoint journals would otherwise be files made and removed at every save
        // (a fifth more CPU a bill, measured). A long report read lets its sorts spill (SpillingReads).
        run(QStringLiteral("PRAGMA temp_store=MEMORY"));
        // The log is checkpointed by checkpointLater, after the commit, instead of inside the commit of
        // whichever save happens to fill it.
        run(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        auto pageSize = run(QStringLiteral("PRAGMA page_size"));
        if (pageSize.next() && pageSize.value(0).toInt() > 0) m_walPageBytes = pageSize.value(0).toInt();
        pageSize.finish();
        if (handle) {
            sqlite3_wal_hook(handle, noteWalPages, m_walPages.get());
            if (logHeld) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        }
        // The process's own check of what statements write (the tests' guards); a hold's gate asks it too.
        installStatementCheck(handle, this);
        // A file whose check has not passed is held on this connection too.
        joinWriteHold();
    } else {
        setUpSession();
    }
}

DbError Connection::failed(const QSqlError &e, const QString &sql)
{
    const QString code = e.nativeErrorCode();
    if (isPostgresDb()) {
        // The driver closes a connection whose session ended; an open transaction ended with it.
        if (endsSession(code) || !database().isOpen()) {
            m_lost = true;
            return DbError(DbFailure::Unreachable, lostSessionText(), sql, code);
        }
        // A deadlock or a serialization failure: the server's words ("deadlock detected", the processes
        // and their locks) mean nothing to a clerk, and nothing of the transaction stays.
        if (code == QLatin1String("40P01") || code == QLatin1String("40001"))
            return DbError(DbFailure::Conflict, conflictText(), sql, code);
    } else {
        sqlite3 *handle = sqliteHandle(database());
        const int systemErrno = handle ? sqlite3_system_errno(handle) : 0;
        if (sqliteTrouble(code.toInt(), systemErrno) == SqliteTrouble::DiskFull) m_logTruncateDue = true;
        return sqliteError(code.toInt(), systemErrno, e.text(), sql, m_busyTimeout);
    }
    return DbError(e.text(), sql, code);
}

SqliteTrouble sqliteTrouble(int code, int systemErrno)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return SqliteTrouble::DiskFull;
    case SQLITE_IOERR:
        // A full disk shows as an I/O error where SQLite grows a file of its own (the -shm index at the
        // first read of a start) rather than the database.
        return systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG
                   ? SqliteTrouble::DiskFull
                   : SqliteTrouble::Other;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return SqliteTrouble::Damaged;
    case SQLITE_BUSY:
        return SqliteTrouble::Busy;
    default:
        return SqliteTrouble::Other;
    }
}

DbError sqliteError(int code, int systemErrno, const QString &driverText, const QString &sql,
                    int busyTimeoutMs)
{
    const QString native = QString::number(code);
    switch (sqliteTrouble(code, systemErrno)) {
    case SqliteTrouble::DiskFull:
        return DbError(DbFailure::DiskFull, QStringLiteral("The disk that holds the database is full."), sql,
                       native);
    case SqliteTrouble::Damaged:
        // The next start checks the file and names the backup; SQLite's "malformed" says nothing of that.
        return DbError(QStringLiteral("The database file is damaged, so nothing more can be saved into it. "
                                      "Close the program: its next start checks the file and names the "
                                      "backup to restore."),
                       sql, native);
    case SqliteTrouble::Busy:
        return DbError(DbFailure::Busy,
                       QStringLiteral("Another computer is saving: the database stayed locked longer "
                                      "than this computer waits (%1 s).")
                           .arg(busyTimeoutMs / 1000.0),
                       sql, native);
    case SqliteTrouble::Other:
        break;
    }
    return DbError(driverText, sql, native);
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (sqlite3 *handle = isSqliteDb() ? sqliteHandle(database()) : nullptr)
        sqlite3_busy_timeout(handle, milliseconds);
}

Connection::~Connection()
{
    if (m_depth > 0) {
        try {
            while (m_depth > 0)
                rollbackTransaction();
        } catch (...) {
        }
    }
    m_statements.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (isSqliteDb() && db.isValid())
            if (sqlite3 *handle = sqliteHandle(db)) {
                sqlite3_wal_hook(handle, nullptr, nullptr);
                sqlite3_set_authorizer(handle, nullptr, nullptr);
                sqlite3_commit_hook(handle, nullptr, nullptr);
                // The log of a file not yet found sound stays as it was: closing would copy it into the file.
                // An empty log is let go with its index as usual.
                if (writesHeld() && QFileInfo(m_spec.text.trimmed() + QStringLiteral("-wal")).size() > 0)
                    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            }
        // What the hold asks (a check reading the file) ends before this connection lets the file go.
        m_writeGate.reset();
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QString Connection::databaseName() const
{
    const QString n = database().databaseName();
    return isSqliteDb() ? QFileInfo(n).completeBaseName() : n;
}

QVariant Connection::bindValue(const QVariant &value)
{
    if (!value.isValid()) return QVariant(QMetaType::fromType<QString>());
    switch (value.typeId()) {
    case QMetaType::QString:
        // PostgreSQL refuses it and SQLite would keep a text that every reader cuts short.
        if (value.toString().contains(QChar(0)))
            throw AppError(ErrGeneral,
                           QStringLiteral("A value holds a NUL character (code 0), which cannot be "
                                          "stored. Remove it and try again."));
        return value;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(isoDateTime(dt)) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(isoDateTime(QDateTime(d, QTime(0, 0))))
                           : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

std::shared_ptr<QSqlQuery> Connection::prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    // A cached statement still being read by someone is not run again under them: use a fresh one.
    if (it != m_statements.end() && it->use_count() == 1) return *it;
    auto q = std::make_shared<QSqlQuery>(database());
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q->prepare(sql)) {
        const QSqlError e = q->lastError();
        throwHoldRefusal();
        throw failed(e, sql);
    }
    if (it == m_statements.end()) {
        if (m_statements.size() >= kStatementCacheSize) m_statements.clear();
        m_statements.insert(sql, q);
    }
    return q;
}

bool SqlResult::next()
{
    if (m_done) return false;
    if (m_serial && *m_serial != m_mySerial &&
        (g_strictReads || m_query->driver()->dbmsType() != QSqlDriver::SQLite))
        throw DbError(QStringLiteral("Another statement ran on this connection while these rows were being "
                                     "read; the rows not yet read would be lost."),
                      m_query->lastQuery());
    if (m_query->next()) return true;
    m_done = true;
    // Rows cut short (a session lost while they came) are an error, not the end of them.
    const QSqlError e = m_query->lastError();
    if (e.type() == QSqlError::NoError) return false;
    // A server that ended the session while its rows came (an administrator's command, a restart) may leave
    // the driver open: its code says the session is gone, as the statement's own failure does.
    if (!m_query->driver()->isOpen() || endsSession(e.nativeErrorCode()))
        throw DbError(DbFailure::Unreachable, lostSessionText(), m_query->lastQuery(), e.nativeErrorCode());
    // A damaged page met while the rows are read is told as a damaged file.
    if (m_query->driver()->dbmsType() == QSqlDriver::SQLite &&
        sqliteTrouble(e.nativeErrorCode().toInt(), 0) == SqliteTrouble::Damaged)
        throw sqliteError(e.nativeErrorCode().toInt(), 0, e.text(), m_query->lastQuery(), 0);
    throw DbError(e.text(), m_query->lastQuery(), e.nativeErrorCode());
}

QVariant SqlResult::driverHandle() const
{
    const QSqlResult *r = m_query ? m_query->result() : nullptr;
    return r ? r->handle() : QVariant();
}

void Connection::setStrictResultReads(bool on)
{
    g_strictReads = on;
}

SqlResult Connection::runOnce(const QString &sql, const QVariantList &params)
{
    m_statementText = sql;
    ++m_statementCount;
    ++*m_statementSerial;
    settleWriteHold();
    const bool ddl = isSchemaChange(sql);
    // While writes are held, a statement outside a transaction is prepared afresh: SQLite's authorizer then
    // tells whether it writes the file, and the hold is asked before it runs.
    const bool asks = asksBeforeWrites();
    std::shared_ptr<QSqlQuery> q;
    bool ok;
    if (ddl || params.isEmpty() || asks) {
        // Statements without values (and schema changes, whose plans must not be reused) run directly.
        if (ddl) clearStatementCache();
        q = std::make_shared<QSqlQuery>(database());
        q->setForwardOnly(true);
        q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (params.isEmpty() && !asks) {
            ok = q->exec(sql);
        } else {
            ok = q->prepare(sql);
            if (ok) {
                for (int i = 0; i < params.size(); ++i)
                    q->bindValue(i, bindValue(params[i]));
                if (asks && m_writeGate->preparedWritesFile()) askWriteHold();
                ok = q->exec();
            }
        }
    } else {
        q = prepared(sql);
        for (int i = 0; i < params.size(); ++i)
            q->bindValue(i, bindValue(params[i]));
        ok = q->exec();
    }
    if (!ok) {
        const QSqlError e = q->lastError();
        q->finish();
        throwHoldRefusal();
        const DbError error = failed(e, sql);
        q.reset();
        truncateLogIfDue();
        throw error;
    }
    return SqlResult(q, m_statementSerial);
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    SqlResult r = run(sql, params);
    return r.numRowsAffected();
}

void Connection::clearStatementCache()
{
    m_statements.clear();
}

void Connection::control(const QString &sql)
{
    if (!isSqliteDb()) {
        // PostgreSQL prepares only queries and data changes; these run as they are.
        execute(sql);
        return;
    }
    // Every save opens and closes a savepoint or two: parsing them again each time cost as much as a row.
    m_statementText = sql;
    ++m_statementCount;
    ++*m_statementSerial;
    settleWriteHold();
    const std::shared_ptr<QSqlQuery> q = prepared(sql);
    const bool ok = q->exec();
    const QSqlError e = q->lastError();
    q->finish();
    if (!ok) {
        // A commit the file's check refused is told in the check's words.
        throwHoldRefusal();
        throw failed(e, sql);
    }
}

void Connection::beginTransaction()
{
    if (m_depth == 0) {
        truncateLogIfDue();
        askWriteHold();
        control(isSqliteDb() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_transactionStart = steadyNanos();
        ++g_openTransactions;
    } else {
        control(QStringLiteral("SAVEPOINT drav_sp%1").arg(m_depth));
    }
    ++m_depth;
}

void Connection::commitTransaction()
{
    if (m_depth <= 0) throw AppError(ErrGeneral, QStringLiteral("No transaction is open."));
    if (m_depth == 1) {
        try {
            control(QStringLiteral("COMMIT"));
        } catch (...) {
            // A failed commit leaves nothing written: end the transaction and report the failure. A lost
            // session's transaction ended with it.
            try {
                if (!m_lost) execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            m_depth = 0;
            m_lastTransactionNanos = steadyNanos() - m_transactionStart;
            --g_openTransactions;
            runHooks();
            truncateLogIfDue();
            throw;
        }
        m_depth = 0;
        m_lastTransactionNanos = steadyNanos() - m_transactionStart;
        --g_openTransactions;
        runHooks();
        if (isSqliteDb()) checkpointLater();
        return;
    }
    --m_depth;
    control(QStringLiteral("RELEASE SAVEPOINT drav_sp%1").arg(m_depth));
}

void Connection::rollbackTransaction()
{
    if (m_depth <= 0) return;
    if (m_depth == 1) {
        m_depth = 0;
        --g_openTransactions;
        try {
            // A lost session's transaction ended with it: there is nothing to roll back.
            if (!m_lost) execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            m_lastTransactionNanos = steadyNanos() - m_transactionStart;
            runHooks();
            throw;
        }
        m_lastTransactionNanos = steadyNanos() - m_transactionStart;
        runHooks();
        truncateLogIfDue();
        return;
    }
    --m_depth;
    if (m_lost) return;
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT drav_sp%1").arg(m_depth));
    control(QStringLiteral("RELEASE SAVEPOINT drav_sp%1").arg(m_depth));
}

void Connection::checkpointLater()
{
    if (m_checkpointQueued || writesHeld()) return;
    if (m_walPages->sinceCopy * m_walPageBytes < kCheckpointWalBytes) return;
    // With an event loop the copy waits until the form has shown the save; without one (a batch run) it
    // follows the commit at once. Either way the saved rows are already safe in the log.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) {
        m_checkpointQueued = true;
        std::weak_ptr<int> alive = m_alive;
        QTimer::singleShot(0, QCoreApplication::instance(), [this, alive] {
            if (alive.expired()) return;
            m_checkpointQueued = false;
            checkpointNow();
        });
        return;
    }
    checkpointNow();
}

void Connection::checkpointNow()
{
    if (m_depth > 0 || writesHeld()) return; // the next commit asks again
    try {
        // PASSIVE: copies what no reader still needs and never waits for another connection. What a reader
        // kept back is copied with the next 4 MB.
        run(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")).finish();
        m_walPages->sinceCopy = 0;
    } catch (const DbError &) {
        // A busy database is checkpointed after a later commit.
    }
}

void Connection::truncateLogIfDue()
{
    if (!m_logTruncateDue || m_truncatingLog || m_depth > 0 || !isSqliteDb() || writesHeld()) return;
    m_truncatingLog = true;
    // Another connection's reader is waited for briefly only; the log is emptied before a later save then.
    constexpr int kReaderWaitMs = 500;
    try {
        sqlite3_busy_timeout(sqliteHandle(database()), std::min(kReaderWaitMs, m_busyTimeout));
        SqlResult r = run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (r.next() && r.value(0).toInt() == 0) {
            m_logTruncateDue = false;
            m_walPages->inLog = 0;
            m_walPages->sinceCopy = 0;
        }
    } catch (const DbError &) {
        // Still full, or a reader kept its snapshot: tried again before the next transaction.
    }
    sqlite3_busy_timeout(sqliteHandle(database()), m_busyTimeout);
    m_truncatingLog = false;
}

void Connection::afterTransaction(std::function<void()> hook)
{
    if (m_depth == 0) {
        hook();
        return;
    }
    m_hooks.push_back(std::move(hook));
}

void Connection::runHooks()
{
    auto hooks = std::move(m_hooks);
    m_hooks.clear();
    for (auto &h : hooks) {
        try {
            h();
        } catch (...) {
            // A hook (an error report, a queued message) never replaces the outcome of the transaction.
        }
    }
    if (anyTransactionOpen()) return;
    for (const auto &callback : idleCallbacks())
        callback();
}

bool Connection::anyTransactionOpen()
{
    return g_openTransactions.load() > 0;
}

void Connection::addIdleCallback(std::function<void()> callback)
{
    idleCallbacks().push_back(std::move(callback));
}

Transaction::Transaction(Connection &conn) : m_conn(conn)
{
    m_conn.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_open) return;
    try {
        m_conn.rollbackTransaction();
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (!m_open) throw AppError(ErrGeneral, QStringLiteral("The transaction has already ended."));
    m_open = false;
    m_conn.commitTransaction();
}

void Transaction::rollback()
{
    if (!m_open) return;
    m_open = false;
    m_conn.rollbackTransaction();
}

} // namespace drav
