#pragma once

#include "core/db/Connection.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

namespace drav {

using FileCheck = Connection::FileCheck;

// The hold on an SQLite file's writes until its whole-file check has passed, one for every connection of the
// program to the file: the saves go into the write-ahead log at once, and nothing copies the log into the
// file. Its rule: what was put off until the first write (the log-on's record) is done before the first
// write starts, never from inside it. So each connection asks `beforeWrite` where a write starts (before it
// begins a transaction, and before it runs a statement outside one that writes the file), outside any
// transaction; the first to ask does the put-off work there, and no write is refused to make room for it.
// SQLite's authorizer (`WriteGate`) refuses only what the check forbids: every write to a file it has
// refused, and a copy of the log into the file before it has passed.
class WriteHold {
public:
    WriteHold(QString path, std::function<FileCheck()> check, std::function<void()> refuse);
    WriteHold(const WriteHold &) = delete;
    WriteHold &operator=(const WriteHold &) = delete;

    // The hold of the file at `path` that a connection opened on it joins; null when none holds it.
    static std::shared_ptr<WriteHold> ofFile(const QString &path);
    // The file's hold from now on, for the connections opened on it later; the one before is let go.
    static void holdFile(const std::shared_ptr<WriteHold> &hold);
    // Ends the file's hold for connections opened later, when it is still `hold`.
    static void letGoOfFile(const WriteHold *hold);

    const QString &path() const { return m_path; }
    bool passed() const { return m_passed.load(); }
    FileCheck state() const { return passed() ? FileCheck::Passed : m_check(); }
    // Asks the check outside any transaction: true once it has passed (what the check held is let go then).
    bool settle();
    // Throws what the check's refusal says (nothing when `refuse` throws nothing).
    void refuse() const;

    // Where a write starts, outside any transaction: throws the refusal of a file the check refused; while
    // the check runs and the log has reached its bound, waits in `whenLogFull` and goes on once the check
    // has passed, else throws that the log is full; then does what waits for the first write, once.
    void beforeWrite();
    // Runs `then` before the first write starts (on any connection of the hold), or at once when that
    // write has been. A write `then` makes goes through.
    void beforeTheFirstWrite(std::function<void()> then);
    // What a save waits in while the log has reached its bound and the check still runs (a window that
    // shows the check); none: the save is refused in words.
    void whenLogFull(std::function<void()> wait);
    // The most the log may hold while the check runs: 256 MB unless set (a test sets less).
    static void setLogBound(qint64 bytes);
    static qint64 logBound();

    // Commits into the log while the check has not passed, by every connection of the hold.
    std::atomic<int> savesHeld{0};
    // Statements SQLite's authorizer refused for the hold, on every connection of it.
    std::atomic<int> refusals{0};

private:
    enum class FirstWrite { Ahead, Running, Done };
    // Whether this thread is doing what waited for the first write (whose own writes go on).
    bool doingFirstWriteWork() const;
    void waitForRoomInTheLog();
    QString m_path;
    std::function<FileCheck()> m_check;
    std::function<void()> m_refuse;
    std::atomic<bool> m_passed{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_firstWriteDone;
    FirstWrite m_firstWrite = FirstWrite::Ahead;
    std::thread::id m_firstWriter;
    std::vector<std::function<void()>> m_beforeFirstWrite;
    std::function<void()> m_whenLogFull;
};

// One connection's side of the hold: SQLite's authorizer and commit hook on its handle, and what they noted
// of the statement just prepared or committed.
class WriteGate {
public:
    // Installs the authorizer and the commit hook on `handle` of `conn`; `owns`: the connection made the
    // hold. The authorizer asks the process's own check first (core/db/StatementGuard.h), and leaves it on
    // the handle when it goes.
    WriteGate(std::shared_ptr<WriteHold> hold, sqlite3 *handle, Connection *conn, bool owns);
    ~WriteGate();
    WriteGate(const WriteGate &) = delete;
    WriteGate &operator=(const WriteGate &) = delete;

    WriteHold &hold() const { return *m_hold; }
    // The authorizer and the commit hook are on the handle: until the check has passed.
    bool asking() const { return m_handle; }
    // Takes them off the handle (the check has passed, or the connection closes).
    void remove();
    // Before each statement: what was noted of the one before is forgotten. After its preparing, whether
    // SQLite told of a write into the file.
    void beforeStatement();
    bool preparedWritesFile() const { return m_writesFile; }
    // After a statement or a commit failed: throws the check's refusal where the gate refused it, and that
    // the log is not copied where it refused a copy.
    void throwRefusal();

private:
    static int authorize(void *gate, int action, const char *arg1, const char *arg2, const char *database,
                         const char *);
    static int refuseCommit(void *gate);
    std::shared_ptr<WriteHold> m_hold;
    sqlite3 *m_handle = nullptr;
    Connection *m_conn; // the connection whose handle it is
    bool m_owns = false;
    bool m_writesFile = false;     // the statement just prepared writes into the file
    bool m_writeRefused = false;   // a write, or a commit, of a file the check refused
    bool m_logCopyRefused = false; // a copy of the log into the file before the check passed
};

} // namespace drav
