#include "core/db/SqliteBusyWait.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace drav {

namespace {

using Clock = std::chrono::steady_clock;

// A newcomer's step, and the step of one that has waited past kSettled. Measured with twelve counters on
// one file (bench_counters): steps of a millisecond or less for everyone saved a third fewer bills a second;
// a newcomer that tries less often leaves the lock to those before it and costs far less.
constexpr std::chrono::microseconds kNewStep{10000};
constexpr std::chrono::microseconds kLongStep{2000};
constexpr std::chrono::milliseconds kSettled{100};

// SQLite calls this while the lock is busy, `tries` times before for this wait (0: the wait begins), on the
// thread running the statement; a connection runs one statement at a time, so the wait's start is kept for
// the thread. Answers 1 to try again, 0 to give up with SQLITE_BUSY.
int busyWait(void *timeout, int tries)
{
    thread_local Clock::time_point since;
    const Clock::time_point now = Clock::now();
    if (tries == 0) since = now;
    const auto waited = now - since;
    if (waited >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(timeout))) return 0;
    std::this_thread::sleep_for(waited < kSettled ? kNewStep : kLongStep);
    return 1;
}

} // namespace

void setSqliteBusyWait(sqlite3 *db, int timeoutMs)
{
    if (!db) return;
    if (timeoutMs <= 0) {
        sqlite3_busy_handler(db, nullptr, nullptr);
        return;
    }
    sqlite3_busy_handler(db, busyWait, reinterpret_cast<void *>(std::intptr_t(timeoutMs)));
}

} // namespace drav
