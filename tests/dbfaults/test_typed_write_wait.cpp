// Another PC's unlocked Run Command that changes rows and runs long (a slow condition, a sleep after the
// change) holds the rows and SQLite's write lock a sale needs. It is cut after the few seconds a typed change
// is given, in the program's own words, and the sale on this PC meanwhile waits for it and saves, on both
// kinds. The wait itself is measured by bench_typed_write.
#include "SaveFixture.h"
#include "TypedChange.h"

#include "admin/tools/RunCommand.h"
#include "billing/salebill/BillSaveTransaction.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

class TypedWriteWait : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // The sale's number is drawn inside its save, as in a shop that uses the counters.
        setTun(QStringLiteral("syusecontr"), QStringLiteral("Y"));
        app().userName = QStringLiteral("MGR");
    }
    void TearDown() override
    {
        app().userName.clear();
        SaveTest::TearDown();
    }
};

} // namespace

TEST_P(TypedWriteWait, ASlowTypedChangeIsCutAndASaleMeanwhileSaves)
{
    const double before = itemBalance(QStringLiteral("A1"));
    const QString slow = bench::slowTypedChange(kind());
    QString told;
    std::atomic<bool> ended{false};
    std::thread otherPc([&] {
        auto own = Connection::open(connSpec());
        CommandRunner runner(*own);
        runner.unlock();
        try {
            runner.run(slow);
        } catch (const AppError &e) {
            told = e.message();
        }
        ended = true;
    });
    SaleBillDraft draft = bill(QString(), {{QStringLiteral("A1"), QStringLiteral("B1"), 2, 10}});
    const bool held = bench::typedChangeHolds(connSpec(), ended);
    QElapsedTimer clock;
    clock.start();
    const BillSaveResult sale = saveSaleBill(draft, &conn());
    const qint64 waited = clock.elapsed();
    otherPc.join();
    ASSERT_TRUE(held) << told.toStdString();
    QStringList saleTold;
    for (const Notice &n : sale.outcome.notices)
        saleTold << n.text;
    EXPECT_TRUE(sale.saved) << saleTold.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(itemBalance(QStringLiteral("A1")), before - 2);
    EXPECT_EQ(told, QStringLiteral("Error in Command The command was stopped after 5 s: a command that may "
                                   "change rows runs no longer, so that the other computers' saves never "
                                   "wait behind it longer. Change fewer rows at a time."));
    // Well under both kinds' 30 s (SQLite's wait for the write lock, the server's statement limit), however
    // busy the machine.
    EXPECT_LT(waited, 20000);
}

DRAV_DB_TEST_KINDS(TypedWriteWait);
