#include "core/db/StatementGuard.h"

#include "core/AppError.h"
#include "core/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace drav {

namespace {

std::atomic<StatementCheck> g_check{nullptr};

struct OpenScope {
    const Connection *conn;
    const char *home;
    int depth;
    bool wrote; // a write of the home was let through while it was open
};

thread_local std::vector<OpenScope> t_scopes;

OpenScope *scopeOf(const Connection &conn, const char *home)
{
    for (OpenScope &s : t_scopes)
        if (s.conn == &conn && std::strcmp(s.home, home) == 0) return &s;
    return nullptr;
}

// The statement that sets the home's setting on PostgreSQL: for the transaction when one is open, else for
// the session until the scope sets it back.
QString homeSettingSql(const Connection &conn, const char *home, bool on)
{
    return QStringLiteral("SELECT set_config('drav.home_%1', '%2', %3)")
        .arg(QLatin1String(home), on ? QStringLiteral("on") : QString(),
             conn.inTransaction() ? QStringLiteral("true") : QStringLiteral("false"));
}

// Sets it beside the connection's statements: a guard the tests stand adds nothing to the figures the save
// paths are held to (Connection::statementCount).
void setHome(Connection &conn, const char *home, bool on)
{
    QSqlQuery q(conn.database());
    if (!q.exec(homeSettingSql(conn, home, on)))
        throw DbError(q.lastError().text(), homeSettingSql(conn, home, on), q.lastError().nativeErrorCode());
}

} // namespace

void setStatementCheck(StatementCheck check)
{
    g_check = check;
}

StatementCheck statementCheck()
{
    return g_check.load();
}

int askStatementCheck(void *conn, int action, const char *arg1, const char *arg2, const char *database,
                      const char *)
{
    const StatementCheck check = g_check.load();
    return check && conn ? check(*static_cast<Connection *>(conn), action, arg1, arg2, database) : SQLITE_OK;
}

void installStatementCheck(sqlite3 *handle, Connection *conn)
{
    if (handle && g_check.load()) sqlite3_set_authorizer(handle, askStatementCheck, conn);
}

HomeScope::HomeScope(Connection &conn, const char *home) : m_conn(conn), m_home(home)
{
    if (OpenScope *s = scopeOf(conn, home)) {
        ++s->depth;
        return;
    }
    t_scopes.push_back({&conn, home, 1, false});
    if (g_check.load() && conn.isPostgresDb()) {
        try {
            setHome(conn, home, true);
        } catch (...) {
            t_scopes.pop_back();
            throw;
        }
    }
}

HomeScope::~HomeScope()
{
    OpenScope *s = scopeOf(m_conn, m_home);
    if (!s || --s->depth > 0) return;
    const bool wrote = s->wrote;
    t_scopes.erase(t_scopes.begin() + (s - t_scopes.data()));
    if (!g_check.load()) return;
    try {
        if (m_conn.isPostgresDb())
            setHome(m_conn, m_home, false);
        else if (wrote)
            m_conn.clearStatementCache();
    } catch (...) {
        // A transaction that failed ends in a rollback, which takes the setting back with it.
    }
}

bool HomeScope::inside(const Connection &conn, const char *home)
{
    return scopeOf(conn, home) != nullptr;
}

void HomeScope::noteHomeWrite(const Connection &conn, const char *home)
{
    if (OpenScope *s = scopeOf(conn, home)) s->wrote = true;
}

} // namespace drav
