#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace drav {

// SQLite's own handle beneath a Qt connection; null for another driver or a closed one. Defined with the
// connection (Connection.cpp), which sets its hooks and timeouts through it.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

} // namespace drav
