#include "RandomShop.h"

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

namespace {

// A positive whole number from the environment, else `fallback`.
quint64 fromEnvironment(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 n = qEnvironmentVariable(name).toULongLong(&ok);
    return ok && n > 0 ? n : fallback;
}

class RandomRun : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerSchema();
    }
    void TearDown() override
    {
        app().tun.clear();
        app().userLevel = UserLevel::User;
        DbTest::TearDown();
    }
};

// Purchases and returns, sales and returns, edits, cancellations, deletions, receipts and journal vouchers
// through the program's own saves, in an order drawn from the seed; after each, every figure of stock and
// books equals the reckoning of the operations. A failure names the seed to run again and the operations
// that led to it.
TEST_P(RandomRun, StockAndBooksFollowEveryOperation)
{
    const quint32 seed = quint32(fromEnvironment("DRAV_RANDOM_SEED", 20240410));
    const int operations = int(fromEnvironment("DRAV_RANDOM_OPS", 300));
    RandomShop shop(conn(), seed);
    shop.open();
    QStringList faults;
    while (shop.operations() < operations && faults.isEmpty())
        faults = shop.step();
    if (faults.isEmpty()) faults = shop.finalChecks();
    if (!faults.isEmpty()) {
        const QStringList trail = shop.trail().mid(std::max<qsizetype>(0, shop.trail().size() - 12));
        ADD_FAILURE() << "seed " << seed << " (DRAV_RANDOM_SEED=" << seed << " DRAV_RANDOM_OPS=" << operations
                      << "), after operation " << shop.operations() << ":\n  "
                      << faults.mid(0, 20).join(QStringLiteral("\n  ")).toStdString()
                      << "\nlast operations:\n  " << trail.join(QStringLiteral("\n  ")).toStdString();
    }
}

} // namespace

DRAV_DB_TEST_KINDS(RandomRun);
