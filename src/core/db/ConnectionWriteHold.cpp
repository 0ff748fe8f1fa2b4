#include "core/db/ConnectionInternals.h"

#include "core/AppError.h"

#include <QFileInfo>
#include <QHash>
#include <QtGlobal>
#include <mutex>
#include <sqlite3.h>

// The hold on writes while the file's check has not passed: SQLite's authorizer tells every statement that
// would change the file, its commit hook every commit, and the check's state decides whether it goes on.
// The saves go into the write-ahead log meanwhile; no connection of the hold copies the log into the file.
namespace drav {

namespace {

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

// Every connection of this program to a held file, by its path: one opened later joins the hold, so that
// none copies the log into the file, not even the last one to close.
std::mutex g_holdsMutex;
QHash<QString, std::weak_ptr<void>> &holdsOfFiles()
{
    // Never destroyed: a connection may close after the statics at the program's end.
    static auto *holds = new QHash<QString, std::weak_ptr<void>>;
    return *holds;
}

QString heldFileKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

int Connection::holdBackWrites(void *gate, int action, const char *arg1, const char *arg2,
                               const char *database, const char *)
{
    auto *g = static_cast<WriteGate *>(gate);
    const WriteHold &hold = *g->hold;
    if (hold.passed.load() || !changesFile(action, arg1, arg2, database)) return SQLITE_OK;
    const FileCheck state = hold.state();
    if (copiesLog(action, arg1)) {
        if (state == FileCheck::Passed) return SQLITE_OK;
        g->logCopyRefused = true;
        return SQLITE_DENY;
    }
    if (state != FileCheck::Refused && hold.letGo.load()) return SQLITE_OK;
    g->heldBack = true;
    return SQLITE_DENY;
}

int Connection::refuseCommit(void *gate)
{
    auto *g = static_cast<WriteGate *>(gate);
    if (g->hold->passed.load() || g->hold->state() != FileCheck::Refused) return 0;
    g->commitRefused = true;
    return 1;
}

void Connection::holdWrites(std::function<FileCheck()> check, std::function<void()> refuse)
{
    if (!isSqliteDb()) return;
    auto hold = std::make_shared<WriteHold>();
    hold->check = std::move(check);
    hold->refuse = std::move(refuse);
    {
        std::lock_guard lock(g_holdsMutex);
        holdsOfFiles().insert(heldFileKey(m_spec.text.trimmed()), hold);
    }
    installWriteGate(std::move(hold));
    m_writeGate->owns = true;
    m_writeGate->file = heldFileKey(m_spec.text.trimmed());
}

Connection::WriteGate::~WriteGate()
{
    if (!owns) return;
    // A connection opened on the file after the one that made the hold has gone is of another opening, with
    // a check of its own.
    std::lock_guard lock(g_holdsMutex);
    auto &holds = holdsOfFiles();
    const auto it = holds.find(file);
    if (it != holds.end() && it->lock() == std::static_pointer_cast<void>(hold)) holds.erase(it);
}

void Connection::joinWriteHold()
{
    std::shared_ptr<WriteHold> hold;
    {
        std::lock_guard lock(g_holdsMutex);
        auto &holds = holdsOfFiles();
        const auto it = holds.find(heldFileKey(m_spec.text.trimmed()));
        if (it == holds.end()) return;
        hold = std::static_pointer_cast<WriteHold>(it->lock());
        if (!hold || hold->passed.load()) {
            holds.erase(it);
            return;
        }
    }
    installWriteGate(std::move(hold));
}

void Connection::installWriteGate(std::shared_ptr<WriteHold> hold)
{
    m_writeGate = std::make_unique<WriteGate>();
    m_writeGate->hold = std::move(hold);
    m_walPages->savesHeld = &m_writeGate->hold->savesHeld;
    // A statement prepared before is not asked again.
    clearStatementCache();
    if (sqlite3 *handle = sqliteHandle(database())) {
        sqlite3_set_authorizer(handle, holdBackWrites, m_writeGate.get());
        sqlite3_commit_hook(handle, refuseCommit, m_writeGate.get());
    }
}

void Connection::settleWriteHold()
{
    if (!m_writeGate) return;
    m_writeGate->heldBack = m_writeGate->commitRefused = m_writeGate->logCopyRefused = false;
    if (!m_walPages->savesHeld) return;
    WriteHold &hold = *m_writeGate->hold;
    if (!hold.passed.load()) {
        if (m_depth > 0 || hold.check() != FileCheck::Passed) return;
        hold.passed = true;
        // What it asked (the check) is let go.
        hold.check = nullptr;
        hold.refuse = nullptr;
    }
    m_walPages->savesHeld = nullptr;
    if (sqlite3 *handle = sqliteHandle(database())) {
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        sqlite3_commit_hook(handle, nullptr, nullptr);
    }
    // Statements prepared under the gate are asked no more.
    clearStatementCache();
}

bool Connection::writesHeld() const
{
    return m_writeGate && !m_writeGate->hold->passed.load() &&
           m_writeGate->hold->state() != FileCheck::Passed;
}

int Connection::savesHeld() const
{
    return m_writeGate ? m_writeGate->hold->savesHeld.load() : 0;
}

bool Connection::releaseHeldWrite()
{
    if (!m_writeGate) return false;
    WriteGate &gate = *m_writeGate;
    if (!gate.heldBack && !gate.commitRefused && !gate.logCopyRefused) return false;
    const bool logCopy = gate.logCopyRefused;
    gate.heldBack = gate.commitRefused = gate.logCopyRefused = false;
    WriteHold &hold = *gate.hold;
    const FileCheck state = hold.passed.load() ? FileCheck::Passed : hold.state();
    if (state == FileCheck::Refused) hold.refuse();
    if (logCopy && state != FileCheck::Passed)
        throw AppError(ErrGeneral, QStringLiteral("The database's log is not copied into the file until the "
                                                  "check of the file has found it sound."));
    if (!hold.letGo.exchange(true)) {
        const std::vector<std::function<void()>> letGo = std::move(hold.whenLetGo);
        hold.whenLetGo.clear();
        for (const auto &then : letGo)
            then();
    }
    return true;
}

void Connection::whenWritesLetGo(std::function<void()> then)
{
    if (!m_writeGate || m_writeGate->hold->passed.load() || m_writeGate->hold->letGo.load()) {
        then();
        return;
    }
    m_writeGate->hold->whenLetGo.push_back(std::move(then));
}

} // namespace drav
