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
    std::function<FileCheck()> check;
    std::function<void()> refuse;
    std::atomic<bool> passed{false}; // the check has passed: the hold is over
    std::atomic<bool> letGo{false};  // the first write has gone through
    std::atomic<int> savesHeld{0};   // commits into the log while not passed
    std::vector<std::function<void()>> whenLetGo;
    FileCheck state() const { return passed.load() ? FileCheck::Passed : check(); }
};

struct Connection::WriteGate {
    std::shared_ptr<WriteHold> hold;
    bool heldBack = false;       // the statement just refused was refused by the gate
    bool commitRefused = false;  // the commit just tried was refused by the gate
    bool logCopyRefused = false; // the copy of the log just tried was refused by the gate
    bool owns = false;           // this connection made the hold: until it goes, later ones join it
    QString file;                // the held file, as the holds are found by it
    WriteGate() = default;
    WriteGate(const WriteGate &) = delete;
    WriteGate &operator=(const WriteGate &) = delete;
    ~WriteGate();
};

} // namespace drav
