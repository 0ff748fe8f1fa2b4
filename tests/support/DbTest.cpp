#include "support/DbTest.h"

#include "core/AppState.h"
#include "core/Outcome.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "stock/StockGuard.h"
#include "stock/StockRows.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <sqlite3.h>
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
    a.userLevel = UserLevel::Manager;
    a.sessionId = QStringLiteral("S0000001");
    a.debugSql = 0;
    a.tun.clear();
    initLogPaths();
    clearQryHistory();
}

// Names the schema code this program runs: the file that holds the upgrade (the logic library, or the
// program itself in a static build), by path, size and time. A rebuild gives its templates a new name.
QString schemaBuildKey()
{
    static const QString key = [] {
        Dl_info info{};
        Outcome (*upgrade)(Connection &, UpgradeStats *) = &upgradeSchema;
        QString id = QStringLiteral("unknown");
        if (dladdr(reinterpret_cast<void *>(upgrade), &info) && info.dli_fname) {
            const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
            id = file.absoluteFilePath() + QString::number(file.size()) +
                 QString::number(file.lastModified().toMSecsSinceEpoch());
        }
        return QString::fromLatin1(
            QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    }();
    return key;
}

// An upgraded SQLite file shared by the test programs of one run, in the run's private folder. Made by the
// first test that needs it: written beside its final name, then renamed into place, so a test never copies
// a half-made file.
QString upgradedSqliteTemplate(const QString &home)
{
    const QString dir = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? qEnvironmentVariable("XDG_RUNTIME_DIR")
                                                                     : QDir::tempPath();
    const QString path = dir + QStringLiteral("/drav-upgraded-") + schemaBuildKey() + QStringLiteral(".db");
    if (QFile::exists(path)) return path;
    const QString draft = home + QStringLiteral("/upgraded.db");
    {
        auto c = Connection::open({DbKind::Sqlite, draft});
        expectQuiet(upgradeSchema(*c));
    }
    if (!QFile::rename(draft, path) && !QFile::exists(path)) return {};
    QFile::remove(draft);
    return path;
}

// The server's upgraded template, made once by whichever test gets the lock first.
QString upgradedPostgresTemplate(Connection &admin, bool fileCopy)
{
    // The gate's server side is installed into the template too, so its version names the template.
    const QString name = QStringLiteral("drav_upgraded_") + schemaBuildKey() +
                         QString::fromLatin1(QCryptographicHash::hash(stockGuardTriggersSql().toUtf8(),
                                                                      QCryptographicHash::Sha1)
                                                 .toHex()
                                                 .left(8));
    admin.run(QStringLiteral("SELECT pg_advisory_lock(727301)")).finish();
    try {
        SqlResult found = admin.run(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name});
        const bool exists = found.next();
        found.finish();
        if (!exists) {
            const QString draft = name + QStringLiteral("_draft");
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(draft));
            admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE drav_template%2")
                              .arg(draft, fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
            {
                auto c = Connection::open(
                    {DbKind::Postgres, testServerConninfo() + QStringLiteral(" dbname=") + draft});
                expectQuiet(upgradeSchema(*c));
                // The gate's server side comes with the copies, so that a test's start does not make it.
                installStockGuardTriggers(*c);
            }
            admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(draft, name));
        }
    } catch (...) {
        admin.run(QStringLiteral("SELECT pg_advisory_unlock(727301)")).finish();
        throw;
    }
    admin.run(QStringLiteral("SELECT pg_advisory_unlock(727301)")).finish();
    return name;
}

// The gate's refusals of the test, the server's read over the test's connection, or over one of its own
// where the test left that one in a transaction or lost it.
QStringList takenRefusals(Connection *conn, const ConnectionSpec &spec)
{
    if (spec.kind != DbKind::Postgres) return takeStockGuardRefusals(nullptr);
    std::unique_ptr<Connection> own;
    try {
        if (!conn || conn->inTransaction() || conn->isLost()) {
            own = Connection::open(spec);
            conn = own.get();
        }
        return takeStockGuardRefusals(conn);
    } catch (const std::exception &e) {
        return {QStringLiteral("the stock gate's refusals could not be read: ") +
                QString::fromUtf8(e.what())};
    }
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

int sessionPid(Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("SELECT pg_backend_pid()"));
    return q.next() ? q.value(0).toInt() : 0;
}

void endSession(const ConnectionSpec &target, int pid)
{
    auto other = Connection::open(target);
    other->run(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).finish();
    const bool ended = waitUntil([&] {
        SqlResult q =
            other->run(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid});
        return q.next() && q.value(0).toInt() == 0;
    });
    if (!ended) ADD_FAILURE() << "the server still lists the ended session " << pid;
}

struct LockWait::Busy {
    std::atomic<bool> met{false};
    QElapsedTimer since;
};

namespace {

// SQLite's busy handler of a probed connection: says that it waits, and tries again a millisecond later.
int noteBusy(void *busy, int tries)
{
    auto *b = static_cast<LockWait::Busy *>(busy);
    if (tries == 0) b->since.start();
    b->met = true;
    if (b->since.elapsed() > kBusyMachineMs) return 0;
    ::usleep(1000);
    return 1;
}

sqlite3 *sqliteOf(Connection &conn)
{
    const QVariant handle = conn.database().driver()->handle();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(handle.constData())
                                                       : nullptr;
}

} // namespace

bool LockWait::waitUntilWaiting(const std::function<bool()> &over) const
{
    std::unique_ptr<Connection> probe = m_busy ? nullptr : Connection::open(m_spec);
    const auto waiting = [&] {
        if (m_busy) return bool(m_busy->met);
        SqlResult q = probe->run(
            QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {m_pid});
        return q.next() && q.value(0).toInt() > 0;
    };
    bool seen = false;
    waitUntil([&] { return (seen = waiting()) || (over && over()); });
    return seen;
}

LockWaitProbe::LockWaitProbe(Connection &waiter) : m_waiter(waiter)
{
    m_handle.m_spec = waiter.connSpec();
    if (!waiter.isSqliteDb()) {
        m_handle.m_pid = sessionPid(waiter);
        return;
    }
    SqlResult q = waiter.run(QStringLiteral("PRAGMA busy_timeout"));
    m_busyTimeout = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    m_handle.m_busy = std::make_shared<LockWait::Busy>();
    sqlite3_busy_handler(sqliteOf(waiter), &noteBusy, m_handle.m_busy.get());
}

LockWaitProbe::~LockWaitProbe()
{
    if (!m_handle.m_busy) return;
    try {
        m_waiter.setBusyTimeout(m_busyTimeout);
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the busy timeout was not set back: " << e.what();
    }
}

namespace {

DbTest *g_running = nullptr;

// Every kept stock figure apart from its rows, by item, batch and unit: kept less rows, as the connection
// sees them. Nothing where the database has no stock tables, or cannot be read (a test that ended its
// session).
QMap<QString, double> stockApart(Connection &conn)
{
    QMap<QString, double> out;
    try {
        for (const char *table : {"item", "billtr", "item_Batch_Detail"})
            if (!tableExists(conn, QString::fromLatin1(table))) return out;
        for (const KeptStockApart &a : keptStockApart(conn))
            out.insert(a.item.toUpper() + QStringLiteral(" batch '") + a.batch.toUpper() +
                           QStringLiteral("' unit ") + QString::number(a.unit),
                       a.kept - a.rows);
    } catch (const std::exception &) {
        out.clear();
    }
    return out;
}

} // namespace

void plantedStockWrite(Connection &conn, const QString &table, const std::function<void()> &write)
{
    DbTest *test = g_running;
    const bool stock = table.compare(QLatin1String("item"), Qt::CaseInsensitive) == 0 ||
                       table.compare(QLatin1String("billtr"), Qt::CaseInsensitive) == 0 ||
                       table.compare(QLatin1String("item_Batch_Detail"), Qt::CaseInsensitive) == 0;
    if (!test || !stock || !test->m_conn || conn.connSpec().text != test->m_spec.text) {
        write();
        return;
    }
    test->plantStockOn(conn, write);
}

void DbTest::plantStock(const std::function<void()> &write)
{
    plantStockOn(conn(), write);
}

void DbTest::plantStockOn(Connection &on, const std::function<void()> &write)
{
    // Read through the connection written on, which may be another PC's in the middle of its transaction.
    const QMap<QString, double> before = stockApart(on);
    {
        const StockWriteLetThrough planted(on, "a fixture's rows, counted as planted");
        write();
    }
    const QMap<QString, double> after = stockApart(on);
    QSet<QString> keys(before.keyBegin(), before.keyEnd());
    for (auto it = after.keyBegin(); it != after.keyEnd(); ++it)
        keys.insert(*it);
    for (const QString &k : keys)
        m_plantedStock[k] += after.value(k) - before.value(k);
}

void DbTest::SetUp()
{
    g_running = this;
    m_plantedStock.clear();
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
        if (startsUpgraded()) {
            const QString upgraded = upgradedSqliteTemplate(m_home->path());
            ASSERT_FALSE(upgraded.isEmpty());
            ASSERT_TRUE(QFile::copy(upgraded, m_spec.text));
            QFile(m_spec.text).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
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
        const QString from =
            startsUpgraded() ? upgradedPostgresTemplate(*admin, fileCopy) : QStringLiteral("drav_template");
        // A database of this name is a killed test's that had this process number: it is no live test's.
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        admin->execute(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                .arg(m_pgDatabase, from, fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
        m_spec = {DbKind::Postgres, info + QStringLiteral(" dbname=") + m_pgDatabase};
    }
    // Every write of the kept stock figures or of the rows they count is the home's own: one anywhere else
    // fails where it is made, whatever its shape, and fails the test below even where its error was caught.
    guardStockFigures(m_spec);
    m_conn = Connection::open(m_spec);
    app().conn = m_conn.get();
    if (!startsUpgraded()) installStockGuardTriggers(*m_conn);
}

void DbTest::TearDown()
{
    // Every writer of stock rows moves the kept figures with them: what a test's writers leave apart is a
    // fault of theirs, whatever the test itself looked at. A figure a writer brought back to its rows is
    // no fault either.
    if (m_conn && !m_conn->inTransaction()) {
        const QMap<QString, double> apart = stockApart(*m_conn);
        for (auto it = apart.cbegin(); it != apart.cend(); ++it) {
            constexpr double kLastDecimal = 0.0005;
            if (std::abs(*it - m_plantedStock.value(it.key())) > kLastDecimal)
                ADD_FAILURE() << "the kept stock of " << it.key().toStdString()
                              << " is apart from its rows by " << *it
                              << " (planted by the fixture: " << m_plantedStock.value(it.key()) << ")";
        }
    }
    for (const QString &refused : takenRefusals(m_conn.get(), m_spec))
        ADD_FAILURE() << refused.toStdString();
    unguardStockFigures();
    g_running = nullptr;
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

void expectQuiet(const Outcome &step)
{
    QStringList told;
    for (const Notice &n : step.notices)
        told << n.text;
    EXPECT_TRUE(step.done && told.isEmpty() && !step.asks()) << told.join(QLatin1Char('\n')).toStdString();
}

} // namespace drav::test
