/*
 * Runs statements under a fake statement clock, then reads COMM_LONG_Query to see which of them
 * were logged. The fixture installs the clock and a known session id, a test sets g_fixedSeconds
 * before the statement it wants timed, and longRows turns the log into comparable text. Clock and
 * session id are shared state, so TearDown resets both. Rows are expected on PostgreSQL only; on
 * SQLite the log must stay empty.
 */
#include "StartupFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/StatementObserver.h"
#include "core/db/TableBuilder.h"

using namespace drav;

namespace {

// Keeps its value from one test to the next, so a test sets it before its first timed statement.
double g_fixedSeconds = 0;
double fixedClock(const QElapsedTimer &)
{
    return g_fixedSeconds;
}

class StatementObserverTest : public drav::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        app().sessionId = QStringLiteral("S0000002");
        // Installed after the base setup, so that statements run there are not measured with a
        // value left by an earlier test.
        setStatementClock(&fixedClock);
    }
    void TearDown() override
    {
        setStatementClock(nullptr);
        app().sessionId.clear();
        DbTest::TearDown();
    }
    // The long-statement rows as "statement|seconds|session", read over a connection of their own.
    QStringList longRows()
    {
        // A second connection sees only committed rows, so a row found here does not hang on a
        // transaction still open on the tested one.
        auto other = openSecond();
        if (!tableExists(*other, QStringLiteral("COMM_LONG_Query"))) return {};
        SqlResult q = other->run(QStringLiteral(
            "select qry, timetaken_sec, sessionid, lastmod from COMM_LONG_Query order by timetaken_sec"));
        QStringList out;
        while (q.next()) {
            EXPECT_TRUE(q.value(3).toDateTime().isValid()) << "the server's time is kept";
            // QString::number drops trailing zeros: 9.0 becomes "9" and 4.01 stays "4.01".
            out << q.value(0).toString() + QLatin1Char('|') + QString::number(q.value(1).toDouble()) +
                       QLatin1Char('|') + q.value(2).toString();
        }
        return out;
    }
};

TEST_P(StatementObserverTest, OnlyStatementsSlowerThanFourSecondsAreKept)
{
    struct Case {
        double seconds;
        bool kept;
    };
    // The limit itself is not slow: 4.0 leaves no row, while 4.01 leaves "select 4.01 as
    // n|4.01|S0000002".
    const Case cases[] = {{0.2, false}, {4.0, false}, {4.01, true}};
    QStringList expected;
    for (const Case &c : cases) {
        g_fixedSeconds = c.seconds;
        const QString sql = QStringLiteral("select %1 as n").arg(c.seconds);
        openRecordset(sql);
        if (c.kept && kind() == DbKind::Postgres)
            expected << sql + QLatin1Char('|') + QString::number(c.seconds) + QStringLiteral("|S0000002");
    }
    // Creating the table is timed at 9 seconds too, yet only the insert is expected in the log.
    g_fixedSeconds = 9;
    addTable(QStringLiteral("obsx"), {QStringLiteral("code,code varchar(10) null")});
    execQuery(QStringLiteral("insert into obsx (code) values (?)"), {QStringLiteral("secret")});
    if (kind() == DbKind::Postgres)
        expected << QStringLiteral("insert into obsx (code) values (?)|9|S0000002");
    EXPECT_EQ(longRows(), expected) << "bound values are never kept; SQLite keeps no log";
}

// A failed SELECT is kept with 333333 seconds even when a save around it is rolled back, and the caller
// still gets the database's own error.
TEST_P(StatementObserverTest, AFailedSelectIsKeptAndItsErrorPassedOn)
{
    // At zero seconds the row can come only from the failure, not from slowness.
    g_fixedSeconds = 0;
    const QString bad = QStringLiteral("select nosuchcolumn from nosuchtable");
    try {
        Transaction t(conn());
        openRecordset(bad);
        FAIL() << "the statement should fail";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("nosuchtable"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    const QStringList rows = longRows();
    if (kind() == DbKind::Postgres)
        EXPECT_EQ(rows, QStringList{bad + QStringLiteral("|333333|S0000002")});
    else
        EXPECT_TRUE(rows.isEmpty());
    // PostgreSQL refuses further statements in a failed transaction, so this passes only once the
    // rollback is done.
    EXPECT_EQ(openRecordset(QStringLiteral("select 1 as n")).recordCount(), 1) << "the connection works on";
}

DRAV_DB_TEST_KINDS(StatementObserverTest);

} // namespace
