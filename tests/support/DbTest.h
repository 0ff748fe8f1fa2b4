#pragma once

#include "core/PromptObserver.h"
#include "core/db/Connection.h"
#include "core/db/SchemaTypes.h"
#include "support/ScriptedPrompt.h"

#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace drav {
struct Outcome;
}

namespace drav::test {

// Fails the test, with what it told, unless a fixture's step (an upgrade, a registration, a rebuild) went
// through without a word.
void expectQuiet(const Outcome &step);

// A temporary DRAVOLIN_HOME with the log paths in it, and the scripted prompt installed.
// Fails the test when a scripted answer was left unused.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString home() const { return m_home->path(); }
    ScriptedPrompt prompt;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    PromptBackend *m_previous = nullptr;
    PromptInTransactionObserver m_previousObserver;
};

// A fresh database of the parameter's kind for each test: an SQLite file in the temporary home, or a new
// database on the PostgreSQL server named by DRAV_TEST_PG (made from its C-collation template with citext).
// A missing server fails the test. The connection is the shared one while the test runs.
class DbTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    Connection &conn() { return *m_conn; }
    DbKind kind() const { return GetParam(); }
    const ConnectionSpec &connSpec() const { return m_spec; }
    QString home() const { return m_home->path(); }
    // Another connection to the same database (another PC).
    std::unique_ptr<Connection> openSecond() const { return Connection::open(m_spec); }
    // Registers a table built from "check,definition" specs and creates it.
    const TableDef &addTable(const QString &name, const QStringList &specs);
    // The number of rows a query returns in its first column, as a number.
    double scalar(const QString &sql, const QVariantList &params = {});

    // Runs a write of the fixture's own that sets kept stock figures apart from their rows (rows planted for
    // a reader, a balance as an older program left it, a departure a repair is to mend). The tear-down finds
    // every kept figure (item.balance, item_Batch_Detail) equal to its rows, or apart by what such writes
    // planted: a writer of the program that leaves one apart fails its test there. The row builder's writes
    // (Rows.h) are counted so by themselves.
    void plantStock(const std::function<void()> &write);

    // A fixture that upgrades the whole schema before anything else returns true: its database then starts
    // as a copy of one upgraded once per build (per server on PostgreSQL), so that each test does not
    // create every table again. The fixture's own upgrade still runs and finds nothing to do.
    virtual bool startsUpgraded() const { return false; }

    ScriptedPrompt prompt;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Connection> m_conn;
    ConnectionSpec m_spec;
    QString m_pgDatabase;
    PromptBackend *m_previous = nullptr;
    PromptInTransactionObserver m_previousObserver;
    QMap<QString, double> m_plantedStock; // by item, batch and unit: kept less rows, as fixtures left them
    void plantStockOn(Connection &on, const std::function<void()> &write);
    friend void plantedStockWrite(Connection &conn, const QString &table, const std::function<void()> &write);
};

// Runs a fixture's write into `table` on `conn`: one into item, billtr or item_Batch_Detail on the running
// database test's database counts what it sets apart as planted (DbTest::plantStock).
void plantedStockWrite(Connection &conn, const QString &table, const std::function<void()> &write);

// The conninfo of the test server's maintenance database; fails the test when DRAV_TEST_PG is not set.
QString testServerConninfo();
std::unique_ptr<Connection> openAdminConnection();
// The server process of a PostgreSQL connection's session.
int sessionPid(Connection &conn);
// Ends that session from a connection of its own, as the server does on an idle timeout or a dropped link;
// returns once the server lists it no more.
void endSession(const ConnectionSpec &target, int pid);

// What another thread asks of a probed connection (see LockWaitProbe); copies share what they see.
class LockWait {
public:
    // Waits until the connection waits for a lock another holds; false after a busy machine's bound, or as
    // soon as `over` holds (the waiter went through without waiting).
    bool waitUntilWaiting(const std::function<bool()> &over = {}) const;
    // What SQLite's busy handler of the connection saw.
    struct Busy;

private:
    friend class LockWaitProbe;
    ConnectionSpec m_spec;
    int m_pid = 0;
    std::shared_ptr<Busy> m_busy;
};

// Tells when a connection waits for another's lock, so that the other commits only then, however slow the
// machine: on PostgreSQL the server lists the session's ungranted lock; on SQLite the connection's busy
// handler is called (set here in place of its busy timeout, and trying for as long as a busy machine may
// need). Made and dropped on the connection's own thread; the busy timeout comes back when it goes.
class LockWaitProbe {
public:
    explicit LockWaitProbe(Connection &waiter);
    ~LockWaitProbe();
    LockWaitProbe(const LockWaitProbe &) = delete;
    LockWaitProbe &operator=(const LockWaitProbe &) = delete;
    const LockWait &handle() const { return m_handle; }
    bool waitUntilWaiting() const { return m_handle.waitUntilWaiting(); }

private:
    Connection &m_waiter;
    LockWait m_handle;
    int m_busyTimeout = 0;
};

} // namespace drav::test

#define DRAV_DB_TEST_KINDS(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::Values(drav::DbKind::Sqlite, drav::DbKind::Postgres),     \
                             [](const ::testing::TestParamInfo<drav::DbKind> &i) {                           \
                                 return drav::dbKindName(i.param).toStdString();                             \
                             })
