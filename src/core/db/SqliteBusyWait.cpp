#include "core/db/SqliteBusyWait.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <thread>

namespace drav {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

std::atomic<SqliteWaitOrder> g_order{SqliteWaitOrder::Fair};

// The steps of a wait that is not long, SQLite's own: a lock held for one save is met again within a few
// milliseconds, so a wait that ends soon costs what SQLite's costs, and while few have waited long the lock
// goes as SQLite's wait would give it.
constexpr milliseconds kShortSteps[] = {milliseconds(1),  milliseconds(2),  milliseconds(5),
                                        milliseconds(10), milliseconds(15), milliseconds(20),
                                        milliseconds(25), milliseconds(25), milliseconds(25),
                                        milliseconds(50), milliseconds(50)};
// Past this a wait is long. SQLite's steps grow to 100 ms, and a save that has waited long then sleeps
// through the moments the lock is free while newer ones take it; here it tries more often the longer it has
// waited, so that the lock goes to the one that has waited longest. Measured with 2, 4 and 12 counters on one
// file (bench_counters): a wait long from 100, 200 or 350 ms on, or steps shorter than SQLite's before it,
// gave the lock to so many that a bill's median wait at 12 counters rose to 1.2 to 15 times SQLite's; from
// half a second on only the few that SQLite's wait would keep waiting seconds are long.
constexpr milliseconds kLong{500};
constexpr microseconds kLongFirstStep{2000};
constexpr microseconds kLongFinestStep{250};

// The next sleep of a wait `waited` long, tried `tries` times before.
microseconds nextStep(Clock::duration waited, int tries)
{
    if (waited < kLong) return kShortSteps[std::min<size_t>(size_t(tries), std::size(kShortSteps) - 1)];
    // 2 ms at the start of a long wait, half as long each time the wait doubles, never below the finest.
    const auto step =
        kLongFirstStep * kLong.count() / std::chrono::duration_cast<milliseconds>(waited).count();
    return std::max(kLongFinestStep, std::chrono::duration_cast<microseconds>(step));
}

// SQLite calls this while the lock is busy, `tries` times before for this wait (0: the wait begins), on the
// thread running the statement; a connection runs one statement at a time, so the wait's start is kept for
// the thread. Answers 1 to try again, 0 to give up with SQLITE_BUSY.
int busyWait(void *timeout, int tries)
{
    thread_local Clock::time_point since;
    const Clock::time_point now = Clock::now();
    if (tries == 0) since = now;
    const auto waited = now - since;
    const auto left = milliseconds(reinterpret_cast<std::intptr_t>(timeout)) - waited;
    if (left <= Clock::duration::zero()) return 0;
    std::this_thread::sleep_for(std::min<Clock::duration>(nextStep(waited, tries), left));
    return 1;
}

} // namespace

void setSqliteWaitOrder(SqliteWaitOrder order)
{
    g_order = order;
}

void setSqliteBusyWait(sqlite3 *db, int timeoutMs)
{
    if (!db) return;
    if (timeoutMs <= 0) {
        sqlite3_busy_handler(db, nullptr, nullptr);
        return;
    }
    if (g_order == SqliteWaitOrder::Plain) {
        sqlite3_busy_timeout(db, timeoutMs);
        return;
    }
    sqlite3_busy_handler(db, busyWait, reinterpret_cast<void *>(std::intptr_t(timeoutMs)));
}

} // namespace drav
