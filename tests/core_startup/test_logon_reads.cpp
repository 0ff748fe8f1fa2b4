#include "StartupFixture.h"

#include "core/startup/Prepare.h"
#include "core/startup/ShopDatabase.h"

#include <QSqlDriver>
#include <sqlite3.h>

using namespace drav;

namespace {

class LogOnReads : public StartupTest {};

// Nearly every log-on finds the default data, the counters and the settings in place: it must read them
// and take no write transaction (on SQLite the write lock, which would make it wait behind any save).
// The figure is what the path needs today; a rise means a write or a per-row check crept back in.
TEST_P(LogOnReads, AnUpToDateDatabaseIsReadNotWritten)
{
    completeStartup(conn());
    clearSecretSettings(conn());
    const quint64 before = conn().statementCount();
    test::expectQuiet(registerSettings(&conn()));
    clearSecretSettings(conn());
    completeStartup(conn());
    EXPECT_LE(conn().statementCount() - before, 11u);

    // Something missing is still made good.
    conn().execute(QStringLiteral("delete from ccounter where code = 'REC'"));
    conn().execute(QStringLiteral("delete from client where code = 'LST'"));
    conn().execute(QStringLiteral("delete from systun where code = 'syhead1'"));
    test::expectQuiet(registerSettings(&conn()));
    completeStartup(conn());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ccounter where code = 'REC'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from client where code = 'LST'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where code = 'syhead1'")), 1);
}

// What SQLite ran for the connection: catalogue reads (a statement for every table) and writes.
struct Ran {
    int catalogue = 0;
    QStringList writes;
};

int noteStatement(unsigned, void *ran, void *, void *sql)
{
    const QByteArray text = QByteArray(static_cast<const char *>(sql)).trimmed();
    auto *r = static_cast<Ran *>(ran);
    if (text.contains("table_info")) ++r->catalogue;
    for (const char *write : {"BEGIN", "SAVEPOINT", "INSERT", "UPDATE", "DELETE", "CREATE", "ALTER", "DROP"})
        if (text.toUpper().startsWith(write)) r->writes << QString::fromUtf8(text);
    return 0;
}

// From its opening to the log-on dialog an up-to-date shop file has its catalogue read once (on SQLite a
// statement for every table), and nothing written: the dialog does not wait for the whole-file check.
TEST_P(LogOnReads, TheStartToTheDialogReadsTheCatalogueOnceAndWritesNothing)
{
    if (kind() != DbKind::Sqlite)
        GTEST_SKIP() << "a server's catalogue is one statement, and a server has no file to check";
    // What every start after the first finds.
    test::expectQuiet(prepareDatabase(conn()));
    conn().run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
    OpenedShop shop = openShopDatabase(connSpec(), {}, NewDatabase::Refused);
    ASSERT_TRUE(shop.check);
    ASSERT_TRUE(shop.catalogue) << "read as the file was judged";
    // Every statement the connection runs, those SQLite runs for it included.
    sqlite3 *handle = *static_cast<sqlite3 *const *>(shop.conn->database().driver()->handle().constData());
    Ran ran;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, noteStatement, &ran);
    test::expectQuiet(prepareDatabase(*shop.conn, &*shop.catalogue));
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    EXPECT_EQ(ran.catalogue, 0) << "read once, as the file was judged";
    EXPECT_TRUE(ran.writes.isEmpty())
        << "nothing waits for the whole-file check: " << ran.writes.join(QStringLiteral("; ")).toStdString();
}

} // namespace

DRAV_DB_TEST_KINDS(LogOnReads);
