// The wait for another connection's write lock on one SQLite file: a lock let go is taken by the waiter, and
// a lock held past the wait's length is given up no sooner than that, for the short steps and the long ones.
#include "core/db/SqliteBusyWait.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
