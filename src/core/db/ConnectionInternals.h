#pragma once

// What the connection's own files share (Connection.cpp, ConnectionWriteHold.cpp, ConnectionReopen.cpp):
// nothing else includes this.
#include "core/db/Connection.h"
#include "core/db/SqliteHandle.h"

#include <QSqlDatabase>
#include <QString>

namespace drav {

// What a statement that met a lost server session says.
const QString &lostSessionText();

} // namespace drav
