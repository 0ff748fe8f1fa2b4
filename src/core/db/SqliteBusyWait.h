#pragma once

struct sqlite3;

namespace drav {

// Makes an SQLite connection wait for a lock another connection holds for up to `timeoutMs`, trying again
// in steps (0: no wait, SQLITE_BUSY at once). A wait that ends soon steps as SQLite's own wait does (1, 2, 5
// ms, ..., no step past 50 ms), so a save that meets the lock of another costs what it would there. SQLite's
// wait goes on sleeping 50 to 100 ms a try, while a counter saving bill after bill takes the lock again the
// moment it lets it go, so one save waited seconds while newer ones passed (two counters: 5.6 s). Here the
// waiters of one file see each other (SqliteWaitBoard): past a length that grows with their number, the one
// that has waited longest tries every quarter millisecond and a save about to begin (SqliteWriteTurn) lets it
// go first. Replaces the wait that "PRAGMA busy_timeout" or sqlite3_busy_timeout set, and is replaced by
// them.
void setSqliteBusyWait(sqlite3 *db, int timeoutMs);

// Fair: the wait above (the program's). Plain: SQLite's own busy timeout, for measuring the two side by side
// (bench_counters). Holds for the connections setSqliteBusyWait sets from then on, in the whole process.
enum class SqliteWaitOrder { Fair, Plain };
void setSqliteWaitOrder(SqliteWaitOrder order);

// Held around the statement that begins a write transaction on `db`: before it, lets a waiter owed the lock
// go first (a short while at most); after it, this thread waits no more.
class SqliteWriteTurn {
public:
    explicit SqliteWriteTurn(sqlite3 *db);
    ~SqliteWriteTurn();
    SqliteWriteTurn(const SqliteWriteTurn &) = delete;
    SqliteWriteTurn &operator=(const SqliteWriteTurn &) = delete;
};

} // namespace drav
