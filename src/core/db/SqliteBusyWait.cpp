#include "core/db/SqliteBusyWait.h"

#include "core/db/SqliteWaitBoard.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace drav {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

std::atomic<SqliteWaitOrder> g_order{SqliteWaitOrder::Fair};

// The steps of a wait that is not long, SQLite's own: a lock held for one save is met again within a few
// milliseconds, so a wait that ends soon costs what SQLite's costs, and while none has waited long the lock
// goes as SQLite's wait would give it.
constexpr milliseconds kShortSteps[] = {milliseconds(1),  milliseconds(2),  milliseconds(5),
                                        milliseconds(10), milliseconds(15), milliseconds(20),
                                        milliseconds(25), milliseconds(25), milliseconds(25),
                                        milliseconds(50), milliseconds(50)};
// A wait is long past this much for each thread waiting (itself among them), and never later than kLong: a
// saturated shop of a dozen counters gives the lock as SQLite's wait does to all but the few that wait
// longest, so a bill's median wait stays SQLite's, while with two or four the one left behind is helped
// within a few dozen of the other's saves, not after hundreds (bench_counters: a wait long from a fixed 100,
// 200 or 350 ms gave the median bill at 12 counters 1.2 to 15 times SQLite's wait).
constexpr milliseconds kLongPerWaiter{45};
constexpr milliseconds kLong{500};
// The longest waiter past its length tries this often, and a save about to begin lets it go first.
constexpr microseconds kUrgentStep{250};
// A long waiter behind another tries this often, to see soon that its turn has come.
constexpr milliseconds kQueuedStep{10};
// Without a board (no runtime folder) every long waiter tries more often the longer it has waited.
constexpr microseconds kUnseenFirstStep{2000};
// A save about to begin lets a long waiter go first for at most this long.
constexpr milliseconds kLongestYield{20};

std::int64_t ns(Clock::time_point t)
{
    return std::chrono::duration_cast<nanoseconds>(t.time_since_epoch()).count();
}

struct WaitTerms {
    int timeoutMs;
    SqliteWaitBoard *board;
};

// One set of terms for each file and length, kept for the process: SQLite keeps a pointer to it with the
// handler.
const WaitTerms *termsFor(int timeoutMs, SqliteWaitBoard *board)
{
    static std::mutex mutex;
    static std::map<std::pair<int, SqliteWaitBoard *>, std::unique_ptr<WaitTerms>> kept;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<WaitTerms> &terms = kept[{timeoutMs, board}];
    if (!terms) terms.reset(new WaitTerms{timeoutMs, board});
    return terms.get();
}

Clock::duration shortStep(int tries)
{
    return kShortSteps[std::min<size_t>(size_t(tries), std::size(kShortSteps) - 1)];
}

// The next sleep of a wait `waited` long, tried `tries` times before.
Clock::duration nextStep(SqliteWaitBoard *board, Clock::time_point since, Clock::time_point now, int tries)
{
    const auto waited = now - since;
    if (!board) {
        if (waited < kLong) return shortStep(tries);
        const auto step =
            kUnseenFirstStep * kLong.count() / std::chrono::duration_cast<milliseconds>(waited).count();
        return std::max<Clock::duration>(kUrgentStep, step);
    }
    const SqliteWaitBoard::Others others = board->others(ns(now), ns(since));
    const bool isLong = waited >= std::min<Clock::duration>(kLong, kLongPerWaiter * (others.waiting + 1));
    const bool urgent = isLong && others.oldest;
    const Clock::duration step = urgent   ? Clock::duration(kUrgentStep)
                                 : isLong ? std::min<Clock::duration>(kQueuedStep, shortStep(tries))
                                          : shortStep(tries);
    board->note(ns(since), ns(now), std::chrono::duration_cast<nanoseconds>(step).count(), urgent);
    return step;
}

// SQLite calls this while the lock is busy, `tries` times before for this wait (0: the wait begins), on the
// thread running the statement; a connection runs one statement at a time, so the wait's start is kept for
// the thread. Answers 1 to try again, 0 to give up with SQLITE_BUSY.
int busyWait(void *context, int tries)
{
    const WaitTerms &terms = *static_cast<const WaitTerms *>(context);
    thread_local Clock::time_point since;
    const Clock::time_point now = Clock::now();
    if (tries == 0) since = now;
    const auto left = milliseconds(terms.timeoutMs) - (now - since);
    if (left <= Clock::duration::zero()) {
        SqliteWaitBoard::leave();
        return 0;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(nextStep(terms.board, since, now, tries), left));
    return 1;
}

SqliteWaitBoard *boardOf(sqlite3 *db)
{
    return db ? SqliteWaitBoard::forFile(sqlite3_db_filename(db, "main")) : nullptr;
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
    sqlite3_busy_handler(db, busyWait, const_cast<WaitTerms *>(termsFor(timeoutMs, boardOf(db))));
}

SqliteWriteTurn::SqliteWriteTurn(sqlite3 *db)
{
    if (g_order == SqliteWaitOrder::Plain) return;
    SqliteWaitBoard *board = boardOf(db);
    if (!board) return;
    const Clock::time_point start = Clock::now();
    for (Clock::time_point now = start;
         now - start < kLongestYield && board->others(ns(now), ns(now)).urgentOne; now = Clock::now())
        std::this_thread::sleep_for(kUrgentStep);
}

SqliteWriteTurn::~SqliteWriteTurn()
{
    SqliteWaitBoard::leave();
}

} // namespace drav
