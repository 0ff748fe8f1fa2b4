#include "core/db/WriteHold.h"

#include "core/AppError.h"
#include "core/db/StatementGuard.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <sqlite3.h>

namespace drav {

namespace {

// 256 MB: a few hundred sales while the check of a large file runs, copied whole at the next start when
// the program was closed meanwhile.
std::atomic<qint64> g_logBound{qint64(256) * 1024 * 1024};

// The pragmas that write into the file: always, or when given a value.
bool writingPragma(const char *name, const char *value)
{
    for (const char *always : {"wal_checkpoint", "incremental_vacuum", "optimize"})
        if (qstricmp(name, always) == 0) return true;
    if (!value) return false;
    for (const char *set : {"journal_mode", "user_version", "application_id", "schema_version", "auto_vacuum",
                            "page_size", "writable_schema", "legacy_file_format"})
        if (qstricmp(name, set) == 0) return true;
    return false;
}

// What SQLite's authorizer reports that would change the database file or take its write lock; the
// connection's TEMP tables (in memory) are its own. SQLite reports a read of its schema table as an update
// of its columns; a change of the schema comes as its own action (a table made, altered or dropped).
bool changesFile(int action, const char *arg1, const char *arg2, const char *database)
{
    const bool temp = database && qstricmp(database, "temp") == 0;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return !temp &&
               !(arg1 && (qstricmp(arg1, "sqlite_master") == 0 || qstricmp(arg1, "sqlite_schema") == 0));
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return !temp;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return arg1 && qstricmp(arg1, "BEGIN") == 0;
    case SQLITE_PRAGMA:
        return arg1 && writingPragma(arg1, arg2);
    default:
        return false;
    }
}

// A copy of the log into the file.
bool copiesLog(int action, const char *arg1)
{
    return action == SQLITE_PRAGMA && arg1 && qstricmp(arg1, "wal_checkpoint") == 0;
}

// The hold of every held file, by its path: a connection opened later joins it, so that none copies the log
// into the file, not even the last one to close.
std::mutex g_holdsMutex;
QHash<QString, std::weak_ptr<WriteHold>> &holdsOfFiles()
{
    // Never destroyed: a connection may close after the statics at the program's end.
    static auto *holds = new QHash<QString, std::weak_ptr<WriteHold>>;
    return *holds;
}

QString heldFileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

WriteHold::WriteHold(QString path, std::function<FileCheck()> check, std::function<void()> refuse)
    : m_path(std::move(path)), m_check(std::move(check)), m_refuse(std::move(refuse))
{
}

std::shared_ptr<WriteHold> WriteHold::ofFile(const QString &path)
{
    std::lock_guard lock(g_holdsMutex);
    auto &holds = holdsOfFiles();
    const auto it = holds.find(heldFileKey(path));
    if (it == holds.end()) return nullptr;
    std::shared_ptr<WriteHold> hold = it->lock();
    if (hold && !hold->passed()) return hold;
    holds.erase(it);
    return nullptr;
}

void WriteHold::holdFile(const std::shared_ptr<WriteHold> &hold)
{
    std::lock_guard lock(g_holdsMutex);
    holdsOfFiles().insert(heldFileKey(hold->path()), hold);
}

void WriteHold::letGoOfFile(const WriteHold *hold)
{
    // A connection opened on the file after the one that made the hold has gone is of another opening, with
    // a check of its own.
    std::lock_guard lock(g_holdsMutex);
    auto &holds = holdsOfFiles();
    const auto it = holds.find(heldFileKey(hold->path()));
    if (it != holds.end() && it->lock().get() == hold) holds.erase(it);
}

bool WriteHold::settle()
{
    if (passed()) return true;
    if (m_check() != FileCheck::Passed) return false;
    m_passed = true;
    return true;
}

void WriteHold::refuse() const
{
    if (m_refuse) m_refuse();
}

bool WriteHold::doingFirstWriteWork() const
{
    std::lock_guard lock(m_mutex);
    return m_firstWrite == FirstWrite::Running && m_firstWriter == std::this_thread::get_id();
}

void WriteHold::beforeWrite()
{
    // The put-off work's own writes go on.
    if (doingFirstWriteWork()) return;
    if (!passed()) {
        const FileCheck state = m_check();
        if (state == FileCheck::Refused)
            refuse();
        else if (state == FileCheck::Running &&
                 QFileInfo(m_path + QStringLiteral("-wal")).size() >= g_logBound.load())
            waitForRoomInTheLog();
    }
    std::vector<std::function<void()>> work;
    {
        std::unique_lock lock(m_mutex);
        if (m_firstWrite == FirstWrite::Running)
            // Another thread's first write does the work: this write follows it.
            m_firstWriteDone.wait(lock, [this] { return m_firstWrite == FirstWrite::Done; });
        if (m_firstWrite == FirstWrite::Done) return;
        m_firstWrite = FirstWrite::Running;
        m_firstWriter = std::this_thread::get_id();
        work.swap(m_beforeFirstWrite);
    }
    const auto done = [this] {
        {
            std::lock_guard lock(m_mutex);
            m_firstWrite = FirstWrite::Done;
        }
        m_firstWriteDone.notify_all();
    };
    try {
        for (const auto &then : work)
            then();
    } catch (...) {
        done();
        throw;
    }
    done();
}

void WriteHold::waitForRoomInTheLog()
{
    std::function<void()> wait;
    {
        std::lock_guard lock(m_mutex);
        wait = m_whenLogFull;
    }
    if (wait) wait();
    const FileCheck state = m_check();
    if (state == FileCheck::Passed) return;
    if (state == FileCheck::Refused) {
        refuse();
        return;
    }
    throw AppError(
        ErrGeneral,
        QStringLiteral("Nothing more can be saved until the check of the database file has finished: "
                       "what was saved since the start waits in the database's log, which holds no "
                       "more than %1 until then. Save again once the check has finished.")
            .arg(QLocale::c().formattedDataSize(g_logBound.load(), 0, QLocale::DataSizeTraditionalFormat)));
}

void WriteHold::beforeTheFirstWrite(std::function<void()> then)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_firstWrite == FirstWrite::Ahead && !passed()) {
            m_beforeFirstWrite.push_back(std::move(then));
            return;
        }
    }
    then();
}

void WriteHold::whenLogFull(std::function<void()> wait)
{
    std::lock_guard lock(m_mutex);
    m_whenLogFull = std::move(wait);
}

void WriteHold::setLogBound(qint64 bytes)
{
    g_logBound = bytes;
}

qint64 WriteHold::logBound()
{
    return g_logBound.load();
}

WriteGate::WriteGate(std::shared_ptr<WriteHold> hold, sqlite3 *handle, Connection *conn, bool owns)
    : m_hold(std::move(hold)), m_handle(handle), m_conn(conn), m_owns(owns)
{
    if (!m_handle) return;
    sqlite3_set_authorizer(m_handle, authorize, this);
    sqlite3_commit_hook(m_handle, refuseCommit, this);
}

WriteGate::~WriteGate()
{
    remove();
    if (m_owns) WriteHold::letGoOfFile(m_hold.get());
}

void WriteGate::remove()
{
    if (!m_handle) return;
    sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    installStatementCheck(m_handle, m_conn);
    sqlite3_commit_hook(m_handle, nullptr, nullptr);
    m_handle = nullptr;
}

void WriteGate::beforeStatement()
{
    m_writesFile = m_writeRefused = m_logCopyRefused = false;
}

int WriteGate::authorize(void *gate, int action, const char *arg1, const char *arg2, const char *database,
                         const char *)
{
    auto *g = static_cast<WriteGate *>(gate);
    if (const int checked = askStatementCheck(g->m_conn, action, arg1, arg2, database, nullptr);
        checked != SQLITE_OK)
        return checked;
    WriteHold &hold = *g->m_hold;
    if (hold.passed() || !changesFile(action, arg1, arg2, database)) return SQLITE_OK;
    g->m_writesFile = true;
    const FileCheck state = hold.state();
    if (copiesLog(action, arg1)) {
        if (state == FileCheck::Passed) return SQLITE_OK;
        g->m_logCopyRefused = true;
        ++hold.refusals;
        return SQLITE_DENY;
    }
    if (state != FileCheck::Refused) return SQLITE_OK;
    g->m_writeRefused = true;
    ++hold.refusals;
    return SQLITE_DENY;
}

int WriteGate::refuseCommit(void *gate)
{
    auto *g = static_cast<WriteGate *>(gate);
    if (g->m_hold->passed() || g->m_hold->state() != FileCheck::Refused) return 0;
    g->m_writeRefused = true;
    return 1;
}

void WriteGate::throwRefusal()
{
    const bool write = m_writeRefused;
    const bool logCopy = m_logCopyRefused;
    m_writeRefused = m_logCopyRefused = false;
    if (!write && !logCopy) return;
    const FileCheck state = m_hold->state();
    if (state == FileCheck::Refused) m_hold->refuse();
    if (logCopy && state != FileCheck::Passed)
        throw AppError(ErrGeneral, QStringLiteral("The database's log is not copied into the file until the "
                                                  "check of the file has found it sound."));
}

} // namespace drav
