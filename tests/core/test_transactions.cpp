#include "core/AppError.h"
#include "core/Outcome.h"
#include "core/Prompt.h"
#include "core/PromptObserver.h"
#include "core/db/SpillingReads.h"
#include "support/DbTest.h"

#include <cmath>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace drav;
using namespace drav::test;

class TransactionTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addTable(QStringLiteral("ttx"), {QStringLiteral("code,code varchar(20) not null primary key"),
                                         QStringLiteral("n,n int null")});
    }
    double rows() { return scalar(QStringLiteral("select count(*) from ttx")); }
    void insert(Connection &c, const QString &code)
    {
        c.execute(QStringLiteral("insert into ttx (code) values (?)"), {code});
    }
};

TEST_P(TransactionTest, InnerFailureRollsBackToItsSavepointOnly)
{
    {
        Transaction outer(conn());
        insert(conn(), QStringLiteral("A"));
        try {
            Transaction inner(conn());
            insert(conn(), QStringLiteral("B"));
            insert(conn(), QStringLiteral("A")); // duplicate key: fails on purpose
            inner.commit();
        } catch (const DbError &) {
        }
        insert(conn(), QStringLiteral("C"));
        outer.commit();
    }
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ttx where code='B'")), 0);
    {
        Transaction outer(conn());
        insert(conn(), QStringLiteral("D"));
        Transaction inner(conn());
        insert(conn(), QStringLiteral("E"));
        inner.commit();
    } // outer not committed
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(conn().inTransaction());
}

// A save's tail: what a refusal or an error leaves for the form, after everything written is taken back.
TEST_P(TransactionTest, ASaveStoppedInsideItsTransactionLeavesNothingAndItsMessagesInOrder)
{
    struct Case {
        const char *name;
        std::function<void()> stop;
        QStringList shown;
    };
    const Case cases[] = {
        {"refusal with its explanations",
         [] {
             throw Refusal{QStringLiteral("Cannot save"),
                           MsgIcon::None,
                           {Notice{QStringLiteral("Ledger A is locked")},
                            Notice{QStringLiteral("Ledger B is locked")}}};
         },
         {QStringLiteral("Ledger A is locked"), QStringLiteral("Ledger B is locked"),
          QStringLiteral("Cannot save")}},
        {"refusal already told", [] { throw Refusal{}; }, {}},
        {"error",
         [] { throw AppError(ErrGeneral, QStringLiteral("disk full")); },
         {QStringLiteral("Not saved: disk full")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Transaction> tx;
        int undone = 0;
        const Outcome o = runSave(
            [&] {
                tx.emplace(conn());
                insert(conn(), QStringLiteral("X"));
                c.stop();
                tx->commit();
            },
            [&] {
                tx.reset();
                ++undone;
            },
            [](const AppError &e) { return QStringLiteral("Not saved: ") + e.message(); });
        EXPECT_FALSE(o.done);
        EXPECT_EQ(undone, 1);
        QStringList shown;
        for (const Notice &n : o.notices)
            shown << n.text;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(rows(), 0);
        EXPECT_FALSE(conn().inTransaction());
    }
}

TEST_P(TransactionTest, MessagesWaitForTheEndAndQuestionsAreRefused)
{
    // The fixtures' observer fails a test on such a prompt; this one records what the service saw instead.
    QStringList seen;
    PromptInTransactionObserver fixtures = setPromptInTransactionObserver(
        [&seen](const QString &text, bool queued) { seen << text + (queued ? " (queued)" : " (refused)"); });
    {
        Transaction tx(conn());
        msgBox(QStringLiteral("Saved with a warning"));
        EXPECT_TRUE(prompt.shown().isEmpty());
        EXPECT_THROW(msgBox(QStringLiteral("Save anyway?"), MsgButtons::YesNo), AppError);
        EXPECT_THROW(inputBox(QStringLiteral("Reason")), AppError);
        prompt.expectMessage(QStringLiteral("Saved with a warning"));
        tx.commit();
    }
    prompt.expectMessage(QStringLiteral("After the save"), Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("After the save"), MsgButtons::YesNo), Answer::No);
    setPromptInTransactionObserver(std::move(fixtures));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(seen,
              (QStringList{"Saved with a warning (queued)", "Save anyway? (refused)", "Reason (refused)"}));
}

TEST_P(TransactionTest, AFailedCommitLeavesNothingAndNoOpenTransaction)
{
    conn().execute(QStringLiteral("create table tparent (id int primary key)"));
    conn().execute(
        QStringLiteral("create table tchild (pid int references tparent(id) deferrable initially deferred)"));
    Transaction tx(conn());
    conn().execute(QStringLiteral("insert into tchild (pid) values (1)"));
    EXPECT_THROW(tx.commit(), DbError);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_FALSE(Connection::anyTransactionOpen());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from tchild")), 0);
}

// Two processes write through BEGIN IMMEDIATE on one file; the busy timeout makes them take turns.
TEST_P(TransactionTest, TwoProcessesWritingOneDatabaseNeverFailLocked)
{
    constexpr int kEach = 150;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            int rc = 0;
            try {
                auto c = Connection::open(connSpec());
                for (int i = 0; i < kEach; ++i) {
                    Transaction tx(*c);
                    c->execute(QStringLiteral("insert into ttx (code, n) values (?, ?)"),
                               {QStringLiteral("P%1-%2").arg(p).arg(i), i});
                    c->run(QStringLiteral("select count(*) from ttx")).next();
                    tx.commit();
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
    EXPECT_EQ(rows(), 2 * kEach);
}

// A commit returns only once it is on the disk, so a saved bill survives a power cut: in WAL mode that takes
// synchronous FULL (NORMAL may lose the last commits). The server kind answers for its own durability.
TEST_P(TransactionTest, ASqliteCommitIsOnTheDiskWhenItReturns)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the server's own setting";
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA synchronous")), 2); // FULL
    SqlResult mode = conn().run(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(mode.next());
    EXPECT_EQ(mode.value(0).toString().toLower(), QStringLiteral("wal"));
}

// A long read's sorts spill to a file while saves keep their journals in memory. SQLite drops the temporary
// tables when the setting changes, so a read that would lose one, or runs inside a transaction, leaves it.
TEST_P(TransactionTest, ALongReadSpillsItsSortsOnlyWhereNothingIsLost)
{
    if (kind() != DbKind::Sqlite) {
        EXPECT_FALSE(SpillingReads(conn()).active());
        return;
    }
    const auto tempStore = [this] { return scalar(QStringLiteral("PRAGMA temp_store")); };
    const auto cacheSize = [this] { return scalar(QStringLiteral("PRAGMA cache_size")); };
    EXPECT_EQ(tempStore(), 2); // MEMORY
    const double cache = cacheSize();
    {
        // A sort holds as much as the page cache may before it spills: the cache is small meanwhile.
        const SpillingReads spill(conn());
        EXPECT_TRUE(spill.active());
        EXPECT_EQ(tempStore(), 1); // FILE
        EXPECT_LT(std::fabs(cacheSize()), std::fabs(cache) / 4);
    }
    EXPECT_EQ(tempStore(), 2);
    EXPECT_DOUBLE_EQ(cacheSize(), cache);

    {
        Transaction tx(conn());
        const SpillingReads spill(conn());
        EXPECT_FALSE(spill.active());
        EXPECT_EQ(tempStore(), 2);
    }
    conn().execute(QStringLiteral("create temp table kept (x int)"));
    conn().execute(QStringLiteral("insert into kept (x) values (7)"));
    {
        const SpillingReads spill(conn());
        EXPECT_FALSE(spill.active());
        EXPECT_EQ(tempStore(), 2);
    }
    EXPECT_EQ(scalar(QStringLiteral("select x from kept")), 7);
    conn().execute(QStringLiteral("drop table kept"));
}

// The log is copied into the database after the commit that brings it past about 4 MB written, and then
// not again until as much more has been written: the log file keeps its size after a copy, so its size
// cannot be what decides.
TEST_P(TransactionTest, ASqliteLogIsCopiedForWhatWasWrittenNotAfterEverySave)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the server copies its own log";
    conn().execute(QStringLiteral("create table tbulk (code varchar(20) not null primary key, body text)"));
    auto statementsOf = [&](const std::function<void()> &work) {
        const quint64 before = conn().statementCount();
        {
            Transaction t(conn());
            work();
            t.commit();
        }
        return conn().statementCount() - before;
    };
    int serial = 0;
    auto smallSave = [&] {
        return statementsOf([&] { insert(conn(), QStringLiteral("S%1").arg(++serial)); });
    };
    const int bulkRows = 1600; // about 6.5 MB of pages
    auto bulkSave = [&] {
        return statementsOf([&] {
            for (int i = 0; i < bulkRows; ++i)
                conn().execute(QStringLiteral("insert into tbulk (code, body) values (?, ?)"),
                               {QStringLiteral("B%1").arg(++serial), QString(4000, QLatin1Char('x'))});
        });
    };
    const quint64 plain = smallSave();
    // The bulk save's own statements, and one copy of the log after it.
    EXPECT_EQ(bulkSave(), plain - 1 + bulkRows + 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(smallSave(), plain) << "save " << i << " after the copy";
    EXPECT_EQ(bulkSave(), plain - 1 + bulkRows + 1) << "the log is copied again once as much is written";
}

// A report reading on another PC holds the log back from starting over, so the log only grows while it
// reads; the copies still follow what was written since the last one, not the log's whole length.
TEST_P(TransactionTest, ASqliteLogIsCopiedForWhatWasWrittenWhileAnotherConnectionReads)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "the server copies its own log";
    conn().execute(QStringLiteral("create table tbulk (code varchar(20) not null primary key, body text)"));
    insert(conn(), QStringLiteral("R1"));
    insert(conn(), QStringLiteral("R2"));
    // An empty log to start from, then a reader part-way through its rows.
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    std::unique_ptr<Connection> other = openSecond();
    SqlResult reading = other->run(QStringLiteral("select code from ttx"));
    ASSERT_TRUE(reading.next());

    const int saves = 150, rowsEach = 20; // about 90 kB a save, 13 MB in all
    int serial = 0;
    quint64 extra = 0;
    for (int s = 0; s < saves; ++s) {
        const quint64 before = conn().statementCount();
        Transaction t(conn());
        for (int i = 0; i < rowsEach; ++i)
            conn().execute(QStringLiteral("insert into tbulk (code, body) values (?, ?)"),
                           {QStringLiteral("B%1").arg(++serial), QString(4000, QLatin1Char('x'))});
        t.commit();
        // The save's own statements: begin, its rows, commit; any more is a copy of the log.
        extra += conn().statementCount() - before - quint64(rowsEach + 2);
    }
    ASSERT_TRUE(reading.next());
    reading.finish();
    // The pages the saves wrote, all still in the log; a copy for each 4 MB of them.
    SqlResult log = conn().run(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    ASSERT_TRUE(log.next());
    const double pages = log.value(1).toDouble();
    log.finish();
    EXPECT_GT(pages, 2500);
    EXPECT_NEAR(double(extra), pages * 4096 / (4 * 1024 * 1024), 1.0) << pages << " pages";
}

DRAV_DB_TEST_KINDS(TransactionTest);
