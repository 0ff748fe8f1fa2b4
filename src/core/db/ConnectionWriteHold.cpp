#include "core/db/ConnectionInternals.h"

#include <QtGlobal>
#include <sqlite3.h>

// The hold on writes while the file's check has not passed: SQLite's authorizer tells every statement that
// would change the file, and the hold's release decides whether it goes on.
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

} // namespace

int Connection::holdBackWrites(void *gate, int action, const char *arg1, const char *arg2,
                               const char *database, const char *)
{
    auto *g = static_cast<WriteGate *>(gate);
    if (g->hold->released.load() || !changesFile(action, arg1, arg2, database)) return SQLITE_OK;
    g->heldBack = true;
    return SQLITE_DENY;
}

void Connection::holdWrites(std::function<void()> release, std::function<bool()> passed)
{
    if (!isSqliteDb()) return;
    auto hold = std::make_shared<WriteHold>();
    hold->release = std::move(release);
    hold->passed = std::move(passed);
    installWriteGate(std::move(hold));
}

void Connection::installWriteGate(std::shared_ptr<WriteHold> hold)
{
    m_writeGate = std::make_unique<WriteGate>();
    m_writeGate->hold = std::move(hold);
    // A statement prepared before is not asked again.
    clearStatementCache();
    if (sqlite3 *handle = sqliteHandle(database()))
        sqlite3_set_authorizer(handle, holdBackWrites, m_writeGate.get());
}

bool Connection::writesHeld() const
{
    if (!m_writeGate || m_writeGate->hold->released.load()) return false;
    return !m_writeGate->hold->passed || !m_writeGate->hold->passed();
}

bool Connection::releaseHeldWrite()
{
    if (!m_writeGate || !m_writeGate->heldBack) return false;
    m_writeGate->heldBack = false;
    WriteHold &hold = *m_writeGate->hold;
    if (!hold.released.load()) {
        hold.release();
        hold.released = true;
        // What it held (the check it waited for) is let go.
        hold.release = nullptr;
        hold.passed = nullptr;
        const std::vector<std::function<void()>> letGo = std::move(hold.whenLetGo);
        hold.whenLetGo.clear();
        for (const auto &then : letGo)
            then();
    }
    return true;
}

void Connection::whenWritesLetGo(std::function<void()> then)
{
    if (!m_writeGate || m_writeGate->hold->released.load()) {
        then();
        return;
    }
    m_writeGate->hold->whenLetGo.push_back(std::move(then));
}

} // namespace drav
