#include "StockFixture.h"

#include "stock/BillItems.h"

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

DRAV_DB_TEST_KINDS(StockConcurrencyTest);
