#pragma once

// What the connection's own files share (Connection.cpp, ConnectionWriteHold.cpp, ConnectionReopen.cpp):
// nothing else includes this.
#include "core/db/Connection.h"

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace drav {

// SQLite's own handle beneath a Qt connection; null for another driver or a closed one.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// What a statement that met a lost server session says.
const QString &lostSessionText();

} // namespace drav
