#include "SharedFixtures.h"

#include "core/numbering/Counters.h"
#include "core/numbering/VoucherCode.h"

#include <atomic>
#include <future>
#include <sys/wait.h>
#include <thread>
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

// A voucher code drawn inside a save's transaction on `c`, and posted there as the save posts it.
QString drawAndPost(Connection &c, TxCode tc, const QDate &day, bool noDaily)
{
    const QString code = newVoucherCode(tc, day, &c, noDaily).code;
    c.execute(
        QStringLiteral("INSERT INTO accounts (drcr, acode, amt, vdate, vcode, tc) VALUES ('D', 'CASH', 1, "
                       "?, ?, ?)"),
        {QDateTime(day, QTime(10, 0)), code, txCodeText(tc)});
    return code;
}

// Two series used up earlier draw at the same moment on two PCs: every XX code is drawn under the XX series'
// lock, so the second PC waits for the first's save and takes the code after the one the first drew, in the
// daily form as in the running one.
TEST_P(ConcurrentNumbers, TwoUsedUpSeriesAtOnceNeverDrawOneXxCode)
{
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    const QDate day(2027, 1, 15);
    // Each series has an XX code as its highest of the day and of all days.
    addVoucherRow(QStringLiteral("XX0000001"), QStringLiteral("JV"), day);
    addVoucherRow(QStringLiteral("XX0000002"), QStringLiteral("CR"), day);
    struct Case {
        const char *form;
        bool noDaily;
        const char *first, *second;
    };
    for (const Case &c :
         {Case{"daily", false, "XX0000003", "XX0000004"}, Case{"running", true, "XX0000005", "XX0000006"}}) {
        SCOPED_TRACE(c.form);
        auto first = openSecond();
        auto tx = std::make_unique<Transaction>(*first);
        const QString mine = drawAndPost(*first, TxCode::Journal, day, c.noDaily);
        std::promise<LockWait> probed;
        std::atomic<bool> through{false};
        QString theirs;
        std::thread other([&] {
            bool told = false;
            try {
                auto own = openSecond();
                const LockWaitProbe waits(*own);
                probed.set_value(waits.handle());
                told = true;
                Transaction t(*own);
                theirs = drawAndPost(*own, TxCode::CashReceipt, day, c.noDaily);
                t.commit();
            } catch (...) {
                if (!told) probed.set_exception(std::current_exception());
                ADD_FAILURE() << "the other PC's save failed";
            }
            through = true;
        });
        bool waited = false;
        try {
            waited = probed.get_future().get().waitUntilWaiting([&] { return bool(through); });
        } catch (...) {
        }
        EXPECT_TRUE(waited) << "the other PC drew without waiting for this PC's save";
        tx->commit();
        other.join();
        EXPECT_EQ(mine, QString::fromLatin1(c.first));
        EXPECT_EQ(theirs, QString::fromLatin1(c.second));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT vcode) FROM accounts")), 6);
}

DRAV_DB_TEST_KINDS(ConcurrentNumbers);

} // namespace
