#include "RandomShop.h"

#include "core/AppState.h"
#include "core/numbering/DocumentActions.h"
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

// The program's document actions the run does not work yet; every other action of the program's list it
// works, so one added to the program fails the run's test until the run drives it.
const QSet<QString> kNotYetDriven{};

// Two PCs work the program's document actions through its own saves, in an order drawn from the seed, on a
// server also at the same moment; after each action every figure of stock and books equals the reckoning of
// the actions. Every action of the program's list the run drives is worked at least once, and the run
// drives every action of the list but those it names as not yet driven. A failure names the seed to run
// again and the actions that led to it.
TEST_P(RandomRun, StockAndBooksFollowEveryAction)
{
    const quint32 seed = quint32(fromEnvironment("DRAV_RANDOM_SEED", 20240410));
    const int operations = int(fromEnvironment("DRAV_RANDOM_OPS", 600));
    const std::unique_ptr<Connection> second = openSecond();
    RandomShop shop(conn(), *second, connSpec(), home(), seed);
    const QStringList driven = shop.driven();
    QSet<QString> names;
    for (const DocumentAction &a : documentActions()) {
        EXPECT_FALSE(names.contains(a.name)) << "the program lists " << a.name.toStdString() << " twice";
        names.insert(a.name);
        EXPECT_TRUE(driven.contains(a.name) || kNotYetDriven.contains(a.name))
            << "the run does not drive the program's action " << a.name.toStdString();
        EXPECT_FALSE(driven.contains(a.name) && kNotYetDriven.contains(a.name)) << a.name.toStdString();
    }
    for (const QString &name : driven)
        EXPECT_TRUE(documentAction(name)) << "the run drives " << name.toStdString() << ", not in the list";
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
        return;
    }
    for (const QString &name : driven)
        EXPECT_TRUE(shop.worked().contains(name)) << name.toStdString() << " was never worked in the run";
}

} // namespace

DRAV_DB_TEST_KINDS(RandomRun);
