// A database another program made is refused at the login before anything is written to it; one this
// program made (an earlier release wrote no mark) still opens, and is marked.
#include "core/AppError.h"
#include "core/db/QueryLog.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/schema/SchemaMark.h"
#include "core/startup/Prepare.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

namespace {

class DatabaseOwnerTest : public DbTest {
protected:
    // Every table with its columns and its number of rows, as one text per table.
    QStringList shape()
    {
        const SchemaCatalogue cat = SchemaCatalogue::read(conn());
        QStringList out;
        for (const QString &name : cat.tableNames()) {
            if (name.startsWith(QLatin1String("sqlite_"))) continue;
            out << name.toLower() + QLatin1Char('(') +
                       cat.table(name)->columns.join(QLatin1Char(',')).toLower() + QStringLiteral(") rows ") +
                       QString::number(scalar(QStringLiteral("select count(*) from %1").arg(name)));
        }
        out.sort();
        return out;
    }
    double marks()
    {
        return tableExists(conn(), kSchemaMarkTable)
                   ? scalar(
                         QStringLiteral("select count(*) from drav_schema_mark where program = 'DRAVOLIN'"))
                   : 0;
    }
};

TEST_P(DatabaseOwnerTest, AnotherProgramsDatabaseIsRefusedUntouched)
{
    struct Case {
        const char *what;
        QStringList statements;
        const char *named;
    };
    const QList<Case> cases = {
        {"another program's table",
         {"create table orders (id integer primary key, customer varchar(40), total numeric(10,2))",
          "insert into orders (id, customer, total) values (1, 'Ravi', 12.50)"},
         "orders"},
        {"another program's bill table",
         {"create table bill (id integer primary key, customer varchar(40), total numeric(10,2))",
          "insert into bill (id, customer, total) values (1, 'Ravi', 12.50)"},
         "bill"},
        {"a table of ours beside another program's",
         {"create table igroup (code varchar(10), name varchar(50))", "create table stockpile (sku text)"},
         "stockpile"},
        {"a table of our name with a key of its own",
         {"create table item (sku varchar(10) primary key, label text)"},
         "item"},
    };
    for (const Case &c : cases) {
        for (const QString &sql : c.statements)
            conn().execute(sql);
        conn().clearStatementCache();
        const QStringList before = shape();
        for (const bool login : {false, true}) {
            try {
                if (login)
                    expectQuiet(prepareDatabase(conn()));
                else
                    expectQuiet(upgradeSchema(conn()));
                ADD_FAILURE() << c.what << ": taken as the program's";
            } catch (const AppError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("holds the table %1,").arg(c.named),
                                                 Qt::CaseInsensitive))
                    << c.what << ": " << e.message().toStdString();
            }
            EXPECT_EQ(shape(), before) << c.what;
            EXPECT_FALSE(conn().inTransaction());
        }
        // The next case's tables replace them, those of the kept stock among them.
        plantStock([&] {
            for (const QString &t : SchemaCatalogue::read(conn()).tableNames())
                if (!t.startsWith(QLatin1String("sqlite_")))
                    conn().execute(QStringLiteral("drop table %1").arg(t));
        });
        conn().clearStatementCache();
    }
}

TEST_P(DatabaseOwnerTest, TheProgramsOwnDatabaseOpensAndIsMarked)
{
    // A blank database gets its tables and the mark together.
    expectQuiet(upgradeSchema(conn()));
    EXPECT_EQ(marks(), 1);
    UpgradeStats again;
    expectQuiet(upgradeSchema(conn(), &again));
    EXPECT_EQ(again.ddlStatements, 0);
    EXPECT_EQ(marks(), 1);

    // As an earlier release left it: no mark, a column it did not have yet, and a table of the shop's own.
    conn().execute(QStringLiteral("drop table drav_schema_mark"));
    conn().execute(QStringLiteral("create table shopnotes (note varchar(80))"));
    conn().execute(QStringLiteral("insert into shopnotes (note) values ('kept')"));
    conn().execute(QStringLiteral("insert into item (code, name) values ('AB01', 'Crocin')"));
    if (kind() == DbKind::Postgres) conn().execute(QStringLiteral("alter table item drop column GST_HSNO"));
    conn().clearStatementCache();
    expectQuiet(upgradeSchema(conn()));
    EXPECT_EQ(marks(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from item where code = 'AB01'")), 1);
    EXPECT_EQ(existingColumns(conn(), QStringLiteral("shopnotes")), QStringList{QStringLiteral("note")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from shopnotes")), 1);
    if (kind() == DbKind::Postgres) {
        EXPECT_TRUE(existingColumns(conn(), QStringLiteral("item")).contains(QStringLiteral("gst_hsno")));
    }
}

// A first start that stopped after the error log wrote its table, before any table of the program.
TEST_P(DatabaseOwnerTest, AFirstStartStoppedByAnErrorIsTriedAgain)
{
    ensureTable(conn(), errorReportTable());
    expectQuiet(upgradeSchema(conn()));
    EXPECT_EQ(marks(), 1);
    EXPECT_TRUE(tableExists(conn(), QStringLiteral("bill")));
}

DRAV_DB_TEST_KINDS(DatabaseOwnerTest);

} // namespace
