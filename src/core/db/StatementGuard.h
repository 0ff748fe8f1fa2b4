#pragma once

#include <QString>

struct sqlite3;

namespace drav {

class Connection;

// A guard of the process's own over what only one home may write (the tests' gate of the kept stock
// figures, stock/StockGuard.h): a check SQLite's authorizer asks of every statement each connection of the
// process prepares, before the connection's own (the file's write hold), and the homes' scopes inside which
// a home's own writes pass. The program itself sets no check, and a scope then costs nothing but its
// bookkeeping on the thread.
//
// The check is told the connection, SQLite's action code and its arguments (the table, the column, the
// database "main" or "temp"); it answers SQLITE_OK, or SQLITE_DENY to refuse the statement.
using StatementCheck = int (*)(Connection &conn, int action, const char *table, const char *column,
                               const char *database);
// Set once, before the connections it is to see open; null takes it away from connections opened later.
void setStatementCheck(StatementCheck check);
StatementCheck statementCheck();
// SQLite's authorizer of a connection that has none of its own: the check alone (`conn` is the Connection).
int askStatementCheck(void *conn, int action, const char *arg1, const char *arg2, const char *database,
                      const char *trigger);
// Puts the check on a connection's handle as its authorizer (nothing when no check is set).
void installStatementCheck(sqlite3 *handle, Connection *conn);

// Marks this thread's writes on `conn` as the home `home`'s own until it goes (scopes nest, per connection).
// On PostgreSQL, while a check is set, it also sets the transaction's setting "drav.home_<home>" to "on"
// for the server's side of the guard (triggers the tests' fixture installs), and sets it back when the
// outermost scope of the connection ends. Open it inside the writer's transaction.
class HomeScope {
public:
    HomeScope(Connection &conn, const char *home);
    ~HomeScope();
    HomeScope(const HomeScope &) = delete;
    HomeScope &operator=(const HomeScope &) = delete;

    // Whether this thread is inside a scope of `home` on `conn`.
    static bool inside(const Connection &conn, const char *home);
    // Notes that the check let a write of the home through in its scope: SQLite keeps a prepared statement,
    // which would not be asked again when run outside it, so the connection forgets its prepared
    // statements when the outermost scope ends.
    static void noteHomeWrite(const Connection &conn, const char *home);

private:
    Connection &m_conn;
    const char *m_home;
};

} // namespace drav
