#pragma once

#include <QString>
#include <memory>

namespace drav {

class Connection;

// What statements a person types may do: Read (view only) or Edit (the unlocked tool: rows may change).
enum class TypedSqlMode { Read, Edit };

// A connection for statements a person typed (Run Command, template queries), fenced by the database's own
// permissions rather than by looking at the words. Neither kind can read a column the schema registry marks
// secret, nor write one.
// PostgreSQL: logged on as this database's own role ("drav_reader_<db>" or "drav_editor_<db>"): no superuser,
// no other role to switch to (so no pg_signal_backend), table rights without the secret columns, and for
// Read every transaction read-only. The role is made and its rights brought up to date here, with a fresh
// one-time password for each log-on; this needs CREATEROLE, and without it AppError names what to grant.
// SQLite: a second connection with an authorizer that refuses secret columns, every function off a short
// list, pragmas and attached files; Read is query_only as well.
std::unique_ptr<Connection> openTypedSqlConnection(Connection &main, TypedSqlMode mode);

// The role a PostgreSQL database's typed statements of that mode run as.
QString typedSqlRoleName(const QString &databaseName, TypedSqlMode mode);

} // namespace drav
