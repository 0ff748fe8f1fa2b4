#pragma once

#include "core/AppError.h"
#include "core/db/DbKind.h"
#include "core/db/TypedSqlConnection.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QSet>
#include <QString>

#include <memory>

// The fences of typed statements, for the session in TypedSqlConnection.cpp: the SQLite connection's
// authorizer and view (TypedSqlSqlite.cpp), the PostgreSQL roles and policies (TypedSqlRoles.cpp).
namespace drav::typedsql {

// The settings' table, whose secret rows typed statements neither read nor write.
extern const QString kSettingsTable;
// The secret columns of a table of ours, in small letters; empty when it holds none.
QSet<QString> secretColumns(const QString &table);
// The condition that leaves the secret settings' rows out, over the code column given; the code trimmed and
// in small letters, as the settings store compares it.
QString publicSettingsCondition(const QString &code);

// SQLite: the time limit of the statement running on a fenced connection, which its progress handler
// keeps: past the deadline the statement is interrupted and `cut` is set. While it runs SQLite's memory is
// bounded too (TypedSqlSession::kStatementMemory with its rows, past `heapBase`, what SQLite held at the
// start): SQLite makes every value of a row, each within its length limit, before it hands the row over, and
// no progress handler runs between them; past the bound it fails for want of memory. `heapLimitBefore` and
// `softLimitBefore` are the bounds to put back after it.
struct StatementClock {
    QDeadlineTimer deadline{QDeadlineTimer::Forever};
    bool cut = false;
    bool bounded = false;
    qint64 heapBase = 0;
    qint64 heapLimitBefore = 0;
    qint64 softLimitBefore = 0;
};

// SQLite: a sibling of `main` with the authorizer, the settings' view and the statements' clock, which must
// outlive it. It waits for another computer's write lock as briefly as a PostgreSQL session does.
std::unique_ptr<Connection> openFencedSqlite(Connection &main, TypedSqlMode mode, StatementClock &clock);

// PostgreSQL: a refusal no second try can mend.
class FinalRefusal : public AppError {
public:
    using AppError::AppError;
};

struct SessionRole {
    QString name;
    QByteArray password;
};

// Brings the group up to date (made, fenced, granted, systun's row policy), drops the session roles left
// behind, and makes a log-on role for one session; in the caller's transaction on `admin`.
SessionRole prepareSessionRole(Connection &admin, const QString &group, TypedSqlMode mode);
// The connection text of `main` for the session's role.
ConnectionSpec sessionRoleSpec(const ConnectionSpec &main, const QString &role);
// Drops a role when the user may, else leaves it.
void dropRoleIfAllowed(Connection &admin, const QString &role);
QString scalarText(Connection &conn, const QString &sql);

} // namespace drav::typedsql
