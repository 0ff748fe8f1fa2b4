// The wait for another connection's write lock on one SQLite file: a lock let go is taken by the waiter, a
// lock held past the wait's length is given up no sooner than that, for the short steps and the long ones,
// and a waiter left behind by a counter saving bill after bill gets its turn soon.
#include "core/db/SqliteBusyWait.h"

#include "core/db/Connection.h"
#include "core/db/DbKind.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace drav;

namespace {

struct Handle {
    sqlite3 *db = nullptr;
    explicit Handle(const QString &path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Handle() { sqlite3_close(db); }
    int exec(const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

} // namespace

TEST(SqliteBusyWaitTest, AHeldLockIsWaitedForItsWholeLengthAndALockLetGoIsTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.db"));
    Handle holder(path);
    ASSERT_EQ(holder.exec("PRAGMA journal_mode=WAL; CREATE TABLE t (x)"), SQLITE_OK);
    // Within the first steps, and past the half second after which the steps grow short.
    for (const int waitMs : {60, 900}) {
        SCOPED_TRACE(waitMs);
        Handle waiter(path);
        setSqliteBusyWait(waiter.db, waitMs);
        ASSERT_EQ(holder.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(waiter.exec("BEGIN IMMEDIATE"), SQLITE_BUSY);
        EXPECT_GE(waited.elapsed(), waitMs);
        // Let go while the waiter waits (its wait is long enough for any busy machine): it takes the lock.
        setSqliteBusyWait(waiter.db, 60'000);
        int taken = -1;
        std::thread other([&] { taken = waiter.exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (1); COMMIT"); });
        ASSERT_EQ(holder.exec("COMMIT"), SQLITE_OK);
        other.join();
        EXPECT_EQ(taken, SQLITE_OK);
    }
}

// A counter saving back to back takes the lock again the moment it lets it go, so SQLite's own wait, trying
// every 50 ms or so, met it free only by chance: the other counter's save waited through hundreds of its
// saves, seconds. Through the connection's own transactions, the one left behind goes within a few dozen.
TEST(SqliteBusyWaitTest, ASaveLeftBehindByACounterSavingBackToBackGoesWithinAFewDozenOfItsSaves)
{
    QTemporaryDir dir;
    QTemporaryDir runtime;
    const bool runtimeSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray runtimeWas = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const ConnectionSpec shopFile = {DbKind::Sqlite, dir.filePath(QStringLiteral("shop.db"))};
    Connection::open(shopFile)->execute(QStringLiteral("CREATE TABLE t (x)"));

    std::atomic<int> saves{0};
    std::atomic<bool> done{false};
    std::thread counter([&] {
        auto c = Connection::open(shopFile);
        while (!done) {
            Transaction t(*c);
            c->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
            // A bill's save holds the lock a millisecond or more.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            t.commit();
            ++saves;
        }
    });
    while (saves < 3)
        std::this_thread::yield();
    int overtaken = -1;
    {
        auto c = Connection::open(shopFile);
        const int before = saves;
        Transaction t(*c);
        overtaken = saves - before;
        c->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        t.commit();
    }
    done = true;
    counter.join();
    if (runtimeSet)
        qputenv("XDG_RUNTIME_DIR", runtimeWas);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    // About 45 ms of the other's saves (the length of a wait with none else waiting), then its turn.
    EXPECT_LT(overtaken, 200);
}
