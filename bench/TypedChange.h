// Another PC's unlocked Run Command that changes the items' rows and then runs far longer than any limit,
// for the benchmark of a sale's wait behind it and for the test that the sale saves.
#pragma once

#include "core/db/DbKind.h"

#include <QString>
#include <atomic>

namespace drav::bench {

// The statement: on PostgreSQL the items' rows changed, then a long sleep; on SQLite a long count while
// the change holds the file's write lock.
QString slowTypedChange(DbKind kind);

// Waits until the statement holds what a save needs (a row it changed, SQLite's write lock), for at most
// ten seconds; false when `ended` came first or the time ran out.
bool typedChangeHolds(const ConnectionSpec &shopDb, const std::atomic<bool> &ended);

} // namespace drav::bench
