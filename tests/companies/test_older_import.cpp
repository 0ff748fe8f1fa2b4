#include "support/DbTest.h"

#include "admin/olderimport/OlderImport.h"
#include "admin/olderimport/OlderSource.h"
#include "core/AppError.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/startup/Passwords.h"
#include "support/Rows.h"

#include <QFile>

using namespace drav;

namespace {

// The main database is the fixture's (SQLite or PostgreSQL); the older database an SQLite file read through
// the same source-rows interface as an Access file.
class OlderImportTest : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        registerSchema();
        for (const QString &t : olderTables()) {
            ensureTable(conn(), *SchemaRegistry::instance().table(t));
            if (t.compare(QLatin1String("Item"), Qt::CaseInsensitive) != 0 &&
                t.compare(QLatin1String("IGroup"), Qt::CaseInsensitive) != 0)
                ensureTable(*older(), *SchemaRegistry::instance().table(t));
        }
        // The older edition's item table: fewer columns, one this database lacks; its group table without a
        // key.
        older()->execute(
            QStringLiteral("create table Item (code char(8), name varchar(50), rate decimal(20,4), "
                           "balance decimal(20,4), packing decimal(20,3), oldcol varchar(5))"));
        older()->execute(QStringLiteral("create table IGroup (code char(10), name varchar(50))"));
        older()->execute(
            QStringLiteral("insert into Item values ('P1', '  Para ''500''  ', 1.23456, 99, NULL, "
                           "'x'), ('A2', 'Aspirin', 0, 7, 10, NULL)"));
        // P1's stock: one purchase into batch B1 and one sale of it without a batch.
        older()->execute(
            QStringLiteral("insert into BILLTR (billno, tc, icode, codefld1, qty, ri) values "
                           "('PO1', 'PU', 'P1', 'B1', 3.0005, 'R'), ('SA1', 'SA', 'P1', '', 5, 'I')"));
        older()->execute(QStringLiteral("insert into IGroup values ('G1', 'Tabs')"));
        older()->execute(
            QStringLiteral("insert into userrole (username, role, lpass) values ('RAM', 'USER', 'ram1'), "
                           "('SITA', 'USER', NULL)"));
        older()->execute(QStringLiteral("insert into systun (code, value) values ('syhead1', 'Old Shop'), "
                                        "('SYPASS', 'open secret')"));
        older()->execute(
            QStringLiteral("insert into drav_Payment (RECTNO, paymode, paydate) values ('R1', 'C', "
                           "'2020-03-31 23:59:58')"));
        // Rows this database holds already are replaced.
        test::rows::item("OLD").name("gone").insert(conn());
    }

    Connection *older()
    {
        if (!m_older) m_older = Connection::open({DbKind::Sqlite, home() + QStringLiteral("/older.db")});
        return m_older.get();
    }

    QString text(const QString &sql)
    {
        SqlResult r = conn().run(sql);
        return r.next() ? r.value(0).toString().trimmed() : QStringLiteral("<none>");
    }

    std::unique_ptr<Connection> m_older;
};

// The whole list is copied: rows replaced, numbers to three places, text trimmed with quotes kept, a NULL
// left to the default, seconds kept; the older column this database lacks is noticed; passwords are kept as
// hashes with the users marked for a new one, and the old password setting is not taken over.
TEST_P(OlderImportTest, CopiesTheTablesIntoABlankDatabase)
{
    ConnectionSource source(*older());
    const QList<OlderTableCount> counts = countOlderTables(source);
    ASSERT_EQ(counts.size(), 21);
    EXPECT_EQ(counts[0].table, QStringLiteral("Item"));
    EXPECT_EQ(counts[0].rows, 2);
    EXPECT_EQ(counts[6].rows, 2);

    OlderImport importer(conn(), source);
    QStringList progress;
    importer.setProgress([&progress](const QString &line) { progress << line; });
    const OlderImportResult r = importer.run();
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("Field oldcol not found in SQL data for table Item")});
    EXPECT_TRUE(progress.contains(QStringLiteral(" Importing BILLTR")));

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item")), 2);
    EXPECT_EQ(text(QStringLiteral("select name from item where code = 'P1'")), QStringLiteral("Para '500'"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select rate from item where code = 'P1'")), 1.235);
    // The item's stock and its batches are those its rows give, as the stock posting keeps them.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select balance from item where code = 'P1'")), -1.999);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select balance from item where code = 'A2'")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select qty from item_Batch_Detail where icode = 'P1' and "
                                           "batchno = 'B1'")),
                     3.001);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select packing from item where code = 'A2'")), 10);
    EXPECT_EQ(text(QStringLiteral("select name from igroup")), QStringLiteral("Tabs"));
    // A case-blind look-up works on the imported rows.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where name = 'ASPIRIN'")), 1);
    EXPECT_TRUE(
        text(QStringLiteral("select paydate from drav_Payment")).contains(QStringLiteral("23:59:58")));

    const QString stored = text(QStringLiteral("select lpass from userrole where username = 'RAM'"));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("ram1")));
    EXPECT_TRUE(passwordResetDue(conn(), QStringLiteral("ram ")));
    clearPasswordReset(conn(), QStringLiteral("RAM"));
    EXPECT_FALSE(passwordResetDue(conn(), QStringLiteral("RAM")));
    EXPECT_EQ(
        text(QStringLiteral("select coalesce(value, '<null>') from systun where lower(code) = 'sypass'")),
        QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("select value from systun where code = 'syhead1'")),
              QStringLiteral("Old Shop"));
} // namespace

// A database with a bill, an older database without a table of the list and a refused row all leave the
// database as it was: the import is one transaction, and a refused row is named.
TEST_P(OlderImportTest, RefusalsLeaveTheDatabaseAsItWas)
{
    ConnectionSource source(*older());
    test::rows::bill("B1", "SB").insert(conn());
    try {
        OlderImport(conn(), source).run();
        FAIL() << "a database with a bill was filled";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("This is not the blank Database, so Data cannot be imported here"));
    }
    conn().execute(QStringLiteral("delete from bill"));

    // Two rows of one code in the table after Item: the key refuses the second, and Item keeps its old row.
    older()->execute(QStringLiteral("insert into IGroup values ('G1', 'again')"));
    try {
        OlderImport(conn(), source).run();
        FAIL() << "the refused row went unnoticed";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Table IGroup, row 2 (G1) was refused")))
            << e.message().toStdString();
    }
    EXPECT_EQ(text(QStringLiteral("select code from item")), QStringLiteral("OLD"));

    older()->execute(QStringLiteral("delete from IGroup where name = 'again'"));
    older()->execute(QStringLiteral("insert into Item (code) values (NULL)"));
    try {
        OlderImport(conn(), source).run();
        FAIL() << "an empty row went in";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Table Item, row 3 holds no value to import."));
    }
    older()->execute(QStringLiteral("delete from Item where code is null"));
    older()->execute(QStringLiteral("drop table Ccounter"));
    EXPECT_THROW(OlderImport(conn(), source).run(), AppError);
    EXPECT_EQ(text(QStringLiteral("select code from item")), QStringLiteral("OLD"));
}

// mdb-json's lines: one object per row, a NULL column missing or null; a line that is no row is named.
TEST(MdbSourceTest, ReadsRowsAndRefusesBadFiles)
{
    QList<OlderRow> rows;
    MdbSource::parseJsonRows("{\"code\":\"P1\",\"rate\":1.23456,\"dt\":\"2020-01-02 03:04:05\"}\n"
                             "{\"code\":\"A\\\"2\",\"name\":null}\n\n",
                             [&rows](const OlderRow &r) { rows << r; });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].names,
              (QStringList{QStringLiteral("code"), QStringLiteral("dt"), QStringLiteral("rate")}));
    EXPECT_DOUBLE_EQ(rows[0].values[2].toDouble(), 1.23456);
    EXPECT_EQ(rows[1].names, QStringList{QStringLiteral("code")});
    EXPECT_EQ(rows[1].values[0].toString(), QStringLiteral("A\"2"));
    try {
        MdbSource::parseJsonRows("{\"code\":\"P1\"}\n{\"code\":", [](const OlderRow &) {});
        FAIL() << "a broken line was read";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Row 2 "))) << e.message().toStdString();
    }

    EXPECT_THROW(MdbSource(QStringLiteral("/nonexistent/older.mdb")), AppError);
    QTemporaryDir dir;
    QFile f(dir.path() + QStringLiteral("/-notes.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an Access file");
    f.close();
    MdbSource notAccess(f.fileName());
    EXPECT_THROW(notAccess.hasTable(QStringLiteral("Item")), AppError);
    EXPECT_THROW(notAccess.hasTable(QStringLiteral("Item; rm -rf x")), AppError);
}

} // namespace

DRAV_DB_TEST_KINDS(OlderImportTest);
