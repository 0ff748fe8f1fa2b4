#pragma once

#include "core/db/Connection.h"
#include "support/DbTest.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace drav::test {

// A PostgreSQL server of the test's own, started with scripts/test-postgres on first use and stopped when
// the program ends: a test may restart or stop it without touching the run's shared server.
class PrivateServer {
public:
    static PrivateServer &instance();
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;
    const QString &conninfo() const { return m_conninfo; }
    // Every session ends; the server answers again when this returns.
    void restart();
    // Down until resume.
    void halt();
    void resume();
    bool isDown() const { return m_down; }

private:
    PrivateServer();
    void run(const char *verb);
    QString m_dir;
    QString m_conninfo;
    bool m_down = false;
};

// A fixture whose database lives on the private server: DRAV_TEST_PG names that server while it runs.
template <typename Base> class OnPrivateServer : public Base {
protected:
    void SetUp() override
    {
        m_sharedServer = qgetenv("DRAV_TEST_PG");
        qputenv("DRAV_TEST_PG", PrivateServer::instance().conninfo().toUtf8());
        Base::SetUp();
    }
    void TearDown() override
    {
        if (PrivateServer::instance().isDown()) PrivateServer::instance().resume();
        Base::TearDown();
        qputenv("DRAV_TEST_PG", m_sharedServer);
    }

private:
    QByteArray m_sharedServer;
};

// A fault met inside a save's transaction on PostgreSQL: the books' lock, which every posting takes, is held
// by a prepared transaction (no session's end lets it go); once the session `pid` waits for it (the server
// lists its ungranted request), `fault` runs (with that PC's connection and the pid), and the lock goes. The
// save cannot pass the books before, so the fault lands inside it however slow the machine. All of it on a
// thread of its own, from construction to the destructor.
class FaultInSave {
public:
    FaultInSave(ConnectionSpec target, int pid, std::function<void(const ConnectionSpec &, int)> fault);
    ~FaultInSave();
    FaultInSave(const FaultInSave &) = delete;
    FaultInSave &operator=(const FaultInSave &) = delete;
    // Call once the save returned: waits for the thread; true when the fault was made while the save waited.
    bool struck();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The invariants the concurrency runs check (bench/ShopChecks): no number twice, ledger balances equal
// their rows, item stock its rows, batch stock its rebuild. Read on a connection of their own.
void expectShopInvariants(const ConnectionSpec &target);

// Everything a save writes, as sorted text: bills, item rows, postings, receipts, balances, batches and
// counters. Two snapshots alike: nothing was written in between.
std::string booksSnapshot(Connection &conn);

} // namespace drav::test
