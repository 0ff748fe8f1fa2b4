#pragma once

struct sqlite3;

namespace drav {

// Makes an SQLite connection wait for a lock another connection holds for up to `timeoutMs`, trying again
// in steps (0: no wait, SQLITE_BUSY at once). For its first half second a wait steps as SQLite's own wait
// does (1, 2, 5 ms, ..., no step past 50 ms), so a save that meets the lock of another costs what it would
// there and the lock goes as SQLite would give it. SQLite's wait then goes on sleeping 100 ms a try, so with
// a dozen counters on one file one save waited seconds while newer ones passed; here a wait past half a
// second tries every 2 ms and more often the longer it lasts, so the lock goes to those that have waited
// longest. Replaces the wait that "PRAGMA busy_timeout" or sqlite3_busy_timeout set, and is replaced by them.
void setSqliteBusyWait(sqlite3 *db, int timeoutMs);

// Fair: the wait above (the program's). Plain: SQLite's own busy timeout, for measuring the two side by side
// (bench_counters). Holds for the connections setSqliteBusyWait sets from then on, in the whole process.
enum class SqliteWaitOrder { Fair, Plain };
void setSqliteWaitOrder(SqliteWaitOrder order);

} // namespace drav
