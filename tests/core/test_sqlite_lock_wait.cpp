// Two connections to one SQLite file: while one holds the write lock, the other's save waits for it and goes
// through once it is let go; held past the connection's wait, the save is refused in words and nothing of it
// is kept.
#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbKind.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using namespace drav;

namespace {

int rowsOf(Connection &c)
{
    SqlResult r = c.run(QStringLiteral("SELECT count(*) FROM t"));
    return r.next() ? r.value(0).toInt() : -1;
}

} // namespace

TEST(SqliteLockWaitTest, ASaveWaitsForTheWriteLockAndIsRefusedInWordsPastItsWait)
{
    QTemporaryDir dir;
    const ConnectionSpec shopFile = {DbKind::Sqlite, dir.filePath(QStringLiteral("shop.db"))};
    auto holder = Connection::open(shopFile);
    holder->execute(QStringLiteral("CREATE TABLE t (x)"));
    // The default wait (long enough for any busy machine): the save goes once the lock is let go.
    {
        Transaction held(*holder);
        holder->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        std::atomic<bool> begun{false};
        std::atomic<bool> saved{false};
        std::optional<QString> failed;
        // A connection is used on the thread that opened it.
        std::thread save([&] {
            try {
                auto waiter = Connection::open(shopFile);
                begun = true;
                Transaction t(*waiter);
                waiter->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
                t.commit();
                saved = true;
            } catch (const std::exception &e) {
                failed = QString::fromLocal8Bit(e.what());
            }
        });
        while (!begun)
            std::this_thread::yield();
        // The other save holds the lock a while, as a long save does.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(saved) << "saved while another connection held the write lock";
        held.commit();
        save.join();
        EXPECT_TRUE(saved);
        EXPECT_FALSE(failed) << failed.value_or(QString()).toStdString();
    }
    EXPECT_EQ(rowsOf(*holder), 2);
    // A lock held past a short wait: the save is refused in the busy words, with the wait's length.
    auto waiter = Connection::open(shopFile);
    waiter->setBusyTimeout(300);
    Transaction held(*holder);
    holder->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
    try {
        Transaction t(*waiter);
        waiter->execute(QStringLiteral("INSERT INTO t VALUES (4)"));
        t.commit();
        ADD_FAILURE() << "saved while another connection held the write lock";
    } catch (const DbError &e) {
        EXPECT_EQ(e.failure(), DbFailure::Busy);
        EXPECT_EQ(e.message(), QStringLiteral("Another computer is saving: the database stayed locked longer "
                                              "than this computer waits (0.3 s)."));
    }
    held.commit();
    EXPECT_EQ(rowsOf(*waiter), 3);
}
