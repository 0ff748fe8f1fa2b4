#pragma once

#include <QString>

namespace drav {

class Connection;

// The longest a clerk's statement runs on a server session before the server cancels it (in ms), so a
// statement stuck behind a lock never holds a counter for good.
inline constexpr int kClerkStatementTimeoutMs = 400000;

// While it lives, a PostgreSQL session runs its statements without that timeout: a bulk tool's read of a
// whole table stays open on the server while its rows are written elsewhere, which at a large shop takes
// longer than any clerk's statement may. The session's own setting is put back after. On SQLite it does
// nothing.
class UnboundedStatements {
public:
    explicit UnboundedStatements(Connection &conn);
    ~UnboundedStatements();
    UnboundedStatements(const UnboundedStatements &) = delete;
    UnboundedStatements &operator=(const UnboundedStatements &) = delete;

private:
    Connection &m_conn;
    QString m_before; // the session's setting as the server gave it; empty when nothing was changed
};

} // namespace drav
