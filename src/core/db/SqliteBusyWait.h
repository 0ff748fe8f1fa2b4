#pragma once

struct sqlite3;

namespace drav {

// Makes an SQLite connection wait for a lock another connection holds for up to `timeoutMs`, trying again
// in short steps (0: no wait, SQLITE_BUSY at once). SQLite's own wait sleeps longer the longer it has waited,
// up to 100 ms a try, so a save that has waited long sleeps through the moments the lock is free while
// newer ones, still trying every few milliseconds, take it: with a dozen counters on one file one save
// waited seconds while the others passed. Here one that has waited a while tries every 2 ms and a newcomer
// every 10 ms, so the lock goes to those that have waited longest.
// Replaces the wait that "PRAGMA busy_timeout" or sqlite3_busy_timeout set, and is replaced by them.
void setSqliteBusyWait(sqlite3 *db, int timeoutMs);

} // namespace drav
