#include "SharedFixtures.h"

#include "core/numbering/Counters.h"
#include "core/numbering/VoucherCode.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

namespace {

constexpr int kDraws = 200;

// One PC: its own connection drawing counter numbers and voucher codes, each inside a transaction that
// also writes what it drew. Returns 0 when every draw went through.
int drawNumbers(const ConnectionSpec &connSpec, int who)
{
    try {
        auto c = Connection::open(connSpec);
        for (int i = 0; i < kDraws; ++i) {
            {
                Transaction tx(*c);
                QString value;
                const QString n = getCounter(QStringLiteral("BCH"), value, {}, c.get());
                c->execute(QStringLiteral("INSERT INTO drawn (val, who) VALUES (?, ?)"), {n, who});
                tx.commit();
            }
            {
                Transaction tx(*c);
                QDate day(2019, 10, 30);
                const QString code = newVoucherCode(TxCode::Journal, day, c.get(), true).code;
                c->execute(QStringLiteral("INSERT INTO accounts (drcr, acode, amt, vdate, vcode, tc) "
                                          "VALUES ('D', 'CASH', ?, ?, ?, 'JV')"),
                           {who, QDateTime(day, QTime(10, 0)), code});
                tx.commit();
            }
        }
        return 0;
    } catch (const std::exception &e) {
        fprintf(stderr, "draw %d failed: %s\n", who, e.what());
        return 1;
    }
}

class ConcurrentNumbers : public NumberingTest {};

TEST_P(ConcurrentNumbers, TwoPcsNeverDrawTheSameNumber)
{
    addCounter(QStringLiteral("BCH"), QStringLiteral("B000000"));
    addTable(QStringLiteral("drawn"),
             {QStringLiteral("val,val varchar(20) null"), QStringLiteral("who,who integer null")});
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(drawNumbers(connSpec(), 2));
    const int mine = drawNumbers(connSpec(), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(mine, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM drawn")), 2 * kDraws);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT val) FROM drawn")), 2 * kDraws);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM accounts")), 2 * kDraws);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT vcode) FROM accounts")), 2 * kDraws);
    // Both PCs drew.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT who) FROM drawn")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'BCH'")),
              QStringLiteral("B000400"));
}

DRAV_DB_TEST_KINDS(ConcurrentNumbers);

} // namespace
