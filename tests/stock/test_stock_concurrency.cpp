#include "StockFixture.h"

#include "stock/BillItems.h"
#include "stock/StockLocks.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <future>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

class StockConcurrencyTest : public StockTest {};

// Four PCs post one-row sales of the same item and batch at once: nothing is lost.
TEST_P(StockConcurrencyTest, FourPostersLoseNothing)
{
    constexpr int kPosters = 4;
    constexpr int kEach = 250;
    save({row("P1", "PU", "A1", "R", 5000, "B1")});
    pid_t children[kPosters];
    for (int p = 0; p < kPosters; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            int rc = 0;
            try {
                auto c = Connection::open(connSpec());
                for (int i = 0; i < kEach; ++i) {
                    saveBillItems({row(QStringLiteral("C%1-%2").arg(p).arg(i), "SA", "A1", "I", 1, "B1")},
                                  true, c.get());
                }
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_DOUBLE_EQ(balance("A1"), 5000 - kPosters * kEach);
    EXPECT_EQ(scalar("SELECT qty FROM item_Batch_Detail WHERE icode = 'A1' AND Batchno = 'B1'"),
              5000 - kPosters * kEach);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM billtr WHERE tc = 'SA'"), kPosters * kEach);
}

// A writer of the whole stock holds one shop-wide lock: a writer of an item's stock waits for it and it for
// them, while writers of two items go on side by side. PostgreSQL only: SQLite's write transaction lets one
// writer in at a time.
TEST_P(StockConcurrencyTest, TheWholeStocksWriterAndAnItemsWriterWaitForEachOther)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "SQLite's write transaction lets one writer in at a time";
    const auto whole = [](Connection &c) { lockWholeStock(c); };
    const auto itemA = [](Connection &c) { lockItemStock(c, {QStringLiteral("A1")}); };
    const auto itemB = [](Connection &c) { lockItemStock(c, {QStringLiteral("b1 ")}); };
    // Past a thousand items the item writer takes the whole stock's lock in place of each item's.
    const auto manyItems = [](Connection &c) {
        QStringList codes;
        for (int i = 0; i < 1500; ++i)
            codes << QStringLiteral("M%1").arg(i);
        lockItemStock(c, codes);
    };
    // A lock taken under a savepoint goes with it when it is rolled back: the item's writer after it still
    // takes the shop-wide lock.
    const auto afterASavepoint = [](Connection &c) {
        {
            Transaction step(c);
            lockItemStock(c, {QStringLiteral("A1")});
            step.rollback();
        }
        lockItemStock(c, {QStringLiteral("b1 ")});
    };
    struct Case {
        const char *what;
        std::function<void(Connection &)> first, second;
        bool waits;
    };
    const QList<Case> cases = {
        {"an item's writer after the whole stock's", whole, itemA, true},
        {"the whole stock's writer after an item's", itemA, whole, true},
        {"a writer of many items after an item's", itemA, manyItems, true},
        {"an item's writer after one of many items", manyItems, itemB, true},
        {"the whole stock's writer after an item's whose savepoint was rolled back", afterASavepoint, whole,
         true},
        {"two items' writers", itemA, itemB, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::promise<void> holding;
        std::atomic<bool> secondDone{false};
        bool waited = false;
        const LockWaitProbe probe(conn());
        std::thread holder([&, wait = probe.handle()] {
            auto other = openSecond();
            Transaction tx(*other);
            c.first(*other);
            holding.set_value();
            waited = wait.waitUntilWaiting([&] { return bool(secondDone); });
            tx.commit();
        });
        holding.get_future().wait();
        {
            Transaction tx(conn());
            c.second(conn());
            secondDone = true;
            tx.commit();
        }
        holder.join();
        EXPECT_EQ(waited, c.waits);
    }
}

DRAV_DB_TEST_KINDS(StockConcurrencyTest);
