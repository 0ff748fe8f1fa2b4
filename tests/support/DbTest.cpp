#include "support/DbTest.h"

#include "core/AppState.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"

#include <QCoreApplication>
#include <atomic>
#include <unistd.h>

namespace drav::test {

namespace {

std::atomic<int> g_serial{0};

void resetAppState(const QString &home)
{
    qputenv("DRAVOLIN_HOME", home.toUtf8());
    AppState &a = app();
    a.conn = nullptr;
    a.userName = QStringLiteral("TESTER");
    a.userLevel = QStringLiteral("MANAGER");
    a.sessionId = QStringLiteral("S0000001");
    a.debugSql = 0;
    a.tun.clear();
    initLogPaths();
    clearQryHistory();
}

} // namespace

void HomeTest::SetUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    resetAppState(m_home->path());
    m_previous = setPromptBackend(&prompt);
    m_previousObserver = setPromptInTransactionObserver(
        [this](const QString &text, bool queued) { prompt.raisedInTransaction(text, queued); });
}

void HomeTest::TearDown()
{
    setPromptBackend(m_previous);
    setPromptInTransactionObserver(std::move(m_previousObserver));
    EXPECT_TRUE(prompt.allAnswered()) << prompt.pending() << " scripted answers were not used";
}

QString testServerConninfo()
{
    const QString info = qEnvironmentVariable("DRAV_TEST_PG");
    if (info.isEmpty())
        ADD_FAILURE() << "DRAV_TEST_PG is not set: run the tests through `make test`, which starts the "
                         "PostgreSQL server";
    return info;
}

std::unique_ptr<Connection> openAdminConnection()
{
    return Connection::open({DbKind::Postgres, testServerConninfo() + QStringLiteral(" dbname=postgres")});
}

void DbTest::SetUp()
{
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    resetAppState(m_home->path());
    m_previous = setPromptBackend(&prompt);
    // A result read on after another statement fails on SQLite too, as it would on a server.
    Connection::setStrictResultReads(true);
    m_previousObserver = setPromptInTransactionObserver(
        [this](const QString &text, bool queued) { prompt.raisedInTransaction(text, queued); });
    if (kind() == DbKind::Sqlite) {
        m_spec = {DbKind::Sqlite, m_home->path() + QStringLiteral("/test.db")};
    } else {
        const QString info = testServerConninfo();
        ASSERT_FALSE(info.isEmpty());
        m_pgDatabase = QStringLiteral("drav_t_%1_%2").arg(::getpid()).arg(++g_serial);
        auto admin = openAdminConnection();
        // A file copy of the small template takes a quarter of the server's work of the default strategy,
        // which writes every page of it to the log (PostgreSQL 15 on).
        SqlResult version = admin->run(QStringLiteral("SHOW server_version_num"));
        const bool fileCopy = version.next() && version.value(0).toInt() >= 150000;
        version.finish();
        admin->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template%2")
                           .arg(m_pgDatabase, fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
        m_spec = {DbKind::Postgres, info + QStringLiteral(" dbname=") + m_pgDatabase};
    }
    m_conn = Connection::open(m_spec);
    app().conn = m_conn.get();
}

void DbTest::TearDown()
{
    app().conn = nullptr;
    m_conn.reset();
    closeErrorReportConnections();
    if (!m_pgDatabase.isEmpty()) {
        try {
            auto admin = openAdminConnection();
            admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (...) {
        }
    }
    setPromptBackend(m_previous);
    setPromptInTransactionObserver(std::move(m_previousObserver));
    EXPECT_TRUE(prompt.allAnswered()) << prompt.pending() << " scripted answers were not used";
}

const TableDef &DbTest::addTable(const QString &name, const QStringList &specs)
{
    SchemaRegistry::instance().addTable(tableFromSpecs(name, specs));
    const TableDef &t = *SchemaRegistry::instance().table(name);
    ensureTable(conn(), t);
    return t;
}

double DbTest::scalar(const QString &sql, const QVariantList &params)
{
    SqlResult q = conn().run(sql, params);
    const double v = q.next() ? q.value(0).toDouble() : 0.0;
    q.finish();
    return v;
}

} // namespace drav::test
