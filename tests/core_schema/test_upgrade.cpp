/*
 * Runs the login's schema upgrade against a database and checks what it leaves behind. Several
 * tests first put the database in an older state with ensureTable and plain SQL; they then call
 * upgradeSchema, read the catalogue and rows back, and compare them with the registry or with
 * literal rows. UpgradeStats shows how much work a run did, which is how a repeated login is
 * proved to change nothing. Two tests deal with trouble: two logins at once, and a table that
 * cannot be created.
 */
#include "core/AppError.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"

#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

// Lower case on both sides of the comparison, because a database may fold the names it stores, as
// Postgres does with unquoted ones.
QStringList registryColumns(const TableDef &t)
{
    QStringList out;
    for (const ColumnDef &c : t.columns)
        out << c.name.toLower();
    return out;
}

QStringList lowered(QStringList list)
{
    for (QString &s : list)
        s = s.toLower();
    return list;
}

// A registry table less some of its columns, as an older release made it.
TableDef olderTable(const char *name, const QStringList &missing)
{
    registerSchema();
    // A copy, so that taking columns out leaves the shared registry whole for the upgrade, which
    // needs the full list to find what is missing. The names in missing must be columns of the
    // table, since columnIndex goes straight into removeAt.
    TableDef t = *SchemaRegistry::instance().table(QString::fromLatin1(name));
    for (const QString &m : missing)
        t.columns.removeAt(t.columnIndex(m));
    return t;
}

} // namespace

class SchemaUpgrade : public DbTest {
protected:
    // Turns each row into one string with a bar between the fields. Null and blank text both
    // become an empty field and padding is trimmed, so an item whose new column is Null reads
    // AB01|Crocin|12.5|40| with nothing after the last bar.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        SqlResult q = conn().run(sql);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QString() : q.value(i).toString().trimmed());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(SchemaUpgrade, BlankDatabaseGetsEveryTableInListOrder)
{
    expectQuiet(upgradeSchema(conn()));
    // The lists are compared whole, so the order of the columns counts as well as their names.
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Main))
        EXPECT_EQ(lowered(existingColumns(conn(), t->name)), registryColumns(*t)) << t->name.toStdString();
    // The upgrade leaves work tables out; createWorkTable makes them for the connection that needs
    // them.
    for (const TableDef *t : SchemaRegistry::instance().tables(TableScope::Temp))
        EXPECT_FALSE(tableExists(conn(), t->name)) << t->name.toStdString();

    EXPECT_EQ(
        rows(QStringLiteral("SELECT code, name, pos FROM tcmas ORDER BY pos")),
        (QStringList{"PU|Purchase|1", "CG|Purchase|5", "SR|Sale Return|10", "JR|Receive from Job Work|20",
                     "DR|Receive from Department|30", "SA|Sale|100", "FI|Issue to Job Work|110",
                     "DI|Issue to Department|120", "PR|Purchase Return|130"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT code, name FROM PAYTYPE ORDER BY code")),
              (QStringList{"B|BANK", "C|CASH", "D|DRAFT", "R|Credit Card"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tcmaster")), 0);
    EXPECT_TRUE(chkIndexExists(conn(), QStringLiteral("BILLTR"), QStringLiteral("BILLTR_ICODE_CODEFLD1_TC")));
    EXPECT_TRUE(
        chkIndexExists(conn(), QStringLiteral("accounts"), QStringLiteral("accounts_acode_vdate_drcr_amt")));
}

TEST_P(SchemaUpgrade, SecondLoginChangesNothing)
{
    UpgradeStats first, second;
    expectQuiet(upgradeSchema(conn(), &first));
    // A floor and not an exact count, so a few more tables do not upset it. The 13 default rows
    // are the nine of tcmas and the four of PAYTYPE.
    EXPECT_GT(first.ddlStatements, 80);
    EXPECT_EQ(first.defaultRows, 13);
    expectQuiet(upgradeSchema(conn(), &second));
    EXPECT_EQ(second.catalogueReads, 1);
    EXPECT_EQ(second.ddlStatements, 0);
    EXPECT_EQ(second.defaultRows, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PAYTYPE")), 4);
}

TEST_P(SchemaUpgrade, OlderTablesGainMissingColumnsWithRowsKept)
{
    ensureTable(conn(), olderTable("item", {QStringLiteral("MRPIncludeTax"), QStringLiteral("GST_HSNO")}));
    ensureTable(conn(), olderTable("CLIENT", {QStringLiteral("PANNO")}));
    conn().execute(
        QStringLiteral("INSERT INTO item (code, name, rate, maxlavel) VALUES ('AB01', 'Crocin', 12.5, 40)"));
    conn().execute(
        QStringLiteral("INSERT INTO CLIENT (code, name, GSTNNo2) VALUES ('C001', 'City Chemists', 'X9')"));

    expectQuiet(upgradeSchema(conn()));

    const QStringList itemCols = lowered(existingColumns(conn(), QStringLiteral("item")));
    // Added after the columns the table had, in list order.
    EXPECT_EQ(itemCols.mid(itemCols.size() - 2), (QStringList{"mrpincludetax", "gst_hsno"}));
    EXPECT_TRUE(lowered(existingColumns(conn(), QStringLiteral("CLIENT"))).contains("panno"));
    EXPECT_EQ(rows(QStringLiteral("SELECT code, name, rate, maxlavel, MRPIncludeTax FROM item")),
              QStringList{"AB01|Crocin|12.5|40|"});
    EXPECT_EQ(rows(QStringLiteral("SELECT code, name, GSTNNo2, PANNO FROM CLIENT")),
              QStringList{"C001|City Chemists|X9|"});
}

TEST_P(SchemaUpgrade, DefaultRowsNeverOverwriteOrTopUp)
{
    ensureTable(conn(), olderTable("tcmas", {}));
    ensureTable(conn(), olderTable("PAYTYPE", {}));
    conn().execute(QStringLiteral("INSERT INTO tcmas (code, name, pos) VALUES ('SA', 'Counter Sale', 7)"));
    conn().execute(QStringLiteral("INSERT INTO PAYTYPE (code, name) VALUES ('X', 'Wallet')"));
    expectQuiet(upgradeSchema(conn()));
    EXPECT_EQ(rows(QStringLiteral("SELECT name, pos FROM tcmas WHERE code = 'SA'")),
              QStringList{"Counter Sale|7"});
    // The two lists fill differently. tcmas is completed code by code: the user's SA keeps its own
    // name and the 8 missing codes are added, making 9. PAYTYPE gets its defaults when it is
    // empty, so the single X keeps B, C, D and R out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tcmas")), 9);
    EXPECT_EQ(rows(QStringLiteral("SELECT code FROM PAYTYPE")), QStringList{"X"});

    // A deleted default code comes back; the user's own payment type still blocks the defaults.
    conn().execute(QStringLiteral("DELETE FROM tcmas WHERE code = 'PR'"));
    UpgradeStats stats;
    expectQuiet(upgradeSchema(conn(), &stats));
    EXPECT_EQ(stats.ddlStatements, 0);
    EXPECT_EQ(stats.defaultRows, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PAYTYPE")), 1);
}

TEST_P(SchemaUpgrade, TwoPcsUpgradingAtOnceBothFinish)
{
    // Filled before the threads start, so neither of them is the first to fill the registry.
    registerSchema();
    std::atomic<int> ok{0};
    QStringList errors;
    std::mutex m;
    // Each thread opens a connection of its own, as a second PC would. AppError is caught inside
    // the lambda because an exception that leaves a thread's function ends the whole process; the
    // mutex guards the error list, which both threads may write.
    auto login = [&] {
        try {
            auto c = Connection::open(connSpec());
            expectQuiet(upgradeSchema(*c));
            ++ok;
        } catch (const AppError &e) {
            std::lock_guard<std::mutex> g(m);
            errors << e.message();
        }
    };
    std::thread a(login), b(login);
    a.join();
    b.join();
    // Both threads are joined by now, so errors is read without the lock. The exact 4 and 9 below
    // show that the default rows were not written twice.
    EXPECT_EQ(ok.load(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM PAYTYPE")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tcmas")), 9);
}

TEST_P(SchemaUpgrade, FailedCreateStopsTheLoginAndChangesNothing)
{
    ensureTable(conn(), olderTable("item", {QStringLiteral("MRPIncludeTax")}));
    // Something else of the table's name is in the way of CLIENT, a step after several others.
    conn().execute(QStringLiteral("CREATE VIEW CLIENT AS SELECT 'X' AS code"));
    try {
        expectQuiet(upgradeSchema(conn()));
        FAIL() << "the upgrade went on";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("Table CLIENT"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("Nothing has been changed")));
    }
    // item was there before and must still lack its column, while bill and tcmas must not exist at
    // all. Whatever was done before CLIENT was reached is undone with the failed step, and the
    // transaction is closed.
    EXPECT_FALSE(tableExists(conn(), QStringLiteral("bill")));
    EXPECT_FALSE(tableExists(conn(), QStringLiteral("tcmas")));
    EXPECT_FALSE(lowered(existingColumns(conn(), QStringLiteral("item"))).contains("mrpincludetax"));
    EXPECT_FALSE(conn().inTransaction());
}

DRAV_DB_TEST_KINDS(SchemaUpgrade);

class SchemaColumnTypes : public DbTest {};

// The type words of the lists as each kind stores them.
TEST_P(SchemaColumnTypes, TypeWordsMapPerKind)
{
    expectQuiet(upgradeSchema(conn()));
    struct Case {
        const char *table, *column, *sqlite, *postgres;
    };
    const Case cases[] = {
        {"bill", "amt", "REAL", "numeric(20,3)"},
        {"bill", "date", "TEXT", "timestamp(0) without time zone"},
        {"bill", "billno", "TEXT", "citext"},
        {"bill", "billcomm", "TEXT", "citext"},
        {"bill", "discp", "REAL", "double precision"},
        {"bill", "Packets", "INTEGER", "integer"},
    };
    for (const Case &c : cases) {
        // Both queries take the table and then the column, so one argument list serves either.
        // Postgres keeps unquoted names in lower case, hence lower(?) on the table name as well.
        const QString sql =
            kind() == DbKind::Sqlite
                ? QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE lower(name) = lower(?)")
                : QStringLiteral("SELECT format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                                 "JOIN pg_class t ON t.oid = a.attrelid WHERE t.relname = lower(?) "
                                 "AND a.attname = lower(?) AND pg_table_is_visible(t.oid)");
        SqlResult q = conn().run(sql, {QString::fromLatin1(c.table), QString::fromLatin1(c.column)});
        ASSERT_TRUE(q.next()) << c.table << "." << c.column;
        EXPECT_EQ(q.value(0).toString(),
                  QString::fromLatin1(kind() == DbKind::Sqlite ? c.sqlite : c.postgres))
            << c.table << "." << c.column;
    }
    // Codes compare ignoring case on both kinds.
    conn().execute(QStringLiteral("INSERT INTO bill (billno, TC) VALUES ('CA0001', 'SA')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM bill WHERE billno = 'ca0001' AND TC = 'sa'")), 1);
}

DRAV_DB_TEST_KINDS(SchemaColumnTypes);
