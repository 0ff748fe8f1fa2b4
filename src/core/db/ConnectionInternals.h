#pragma once

// What the connection's own files share (Connection.cpp, ConnectionWriteHold.cpp, ConnectionReopen.cpp):
// nothing else includes this.
#include "core/db/Connection.h"

#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace drav {

// SQLite's own handle beneath a Qt connection; null for another driver or a closed one.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// What a statement that met a lost server session says.
const QString &lostSessionText();

struct Connection::WriteHold {
    std::function<void()> release;
    std::function<bool()> passed;
    std::atomic<bool> released{false};
    std::vector<std::function<void()>> whenLetGo;
};

struct Connection::WriteGate {
    std::shared_ptr<WriteHold> hold;
    bool heldBack = false;
};

} // namespace drav
