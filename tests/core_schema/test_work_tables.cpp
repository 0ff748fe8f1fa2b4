/*
 * Checks the work tables, which hold a connection's private rows under a name that other
 * connections can use at the same time. createWorkTable takes either a registered name or a
 * caller's own definition, and the tests compare what the first connection sees with what a second
 * one sees.
 */
#include "core/AppError.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

class WorkTables : public DbTest {};

TEST_P(WorkTables, EachConnectionHasItsOwnRows)
{
    expectQuiet(upgradeSchema(conn()));
    auto other = openSecond();
    createWorkTable(conn(), QStringLiteral("tmpledger"));
    createWorkTable(*other, QStringLiteral("TMPLEDGER"));
    conn().execute(QStringLiteral(
        "INSERT INTO tmpledger (drcr, acode, amt, tc, active) VALUES ('D', 'CASH', 10, 'CR', 'Y')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tmpledger")), 1);
    SqlResult q = other->run(QStringLiteral("SELECT count(*) FROM tmpledger"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // A further connection that has not called createWorkTable finds no such table, so nothing was
    // made in the shared database.
    EXPECT_FALSE(tableExists(*openSecond(), QStringLiteral("tmpledger")));

    // A second call keeps the rows; a caller's own list adds what the table lacks.
    createWorkTable(conn(), QStringLiteral("tmpledger"));
    registerSchema();
    TableDef reg = *SchemaRegistry::instance().table(QStringLiteral("tempreg"));
    reg.columns << parseColumnDef(QStringLiteral("partyname varchar(50) null"));
    createWorkTable(conn(), reg);
    // Repeating the call with the added column must be harmless too; the insert below fails if
    // partyname was not made.
    createWorkTable(conn(), reg);
    conn().execute(QStringLiteral("INSERT INTO tempreg (code, partyname) VALUES ('A', 'B')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tmpledger")), 1);
}

TEST_P(WorkTables, AMainTableOfTheSameNameIsLeftAlone)
{
    // An older database kept tmpstock as a shared table.
    conn().execute(QStringLiteral("CREATE TABLE tmpstock (code TEXT, name TEXT)"));
    conn().execute(QStringLiteral("INSERT INTO tmpstock (code, name) VALUES ('OLD', 'kept')"));
    createWorkTable(conn(), QStringLiteral("tmpstock"));
    createWorkTable(conn(), QStringLiteral("tmpstock"));
    // Unqualified, tmpstock now means this connection's empty work table; the second connection
    // still reads the shared one, with its 1 row and 2 columns.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tmpstock")), 0);
    auto other = openSecond();
    SqlResult q = other->run(QStringLiteral("SELECT count(*) FROM tmpstock"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(existingColumns(*other, QStringLiteral("tmpstock")).size(), 2);
}

TEST_P(WorkTables, RefusesOtherNames)
{
    // Three names are refused: a main table's, one the registry lacks, and below them one that is
    // not a plain identifier, which matters because a table name cannot be bound as a parameter.
    EXPECT_THROW(createWorkTable(conn(), QStringLiteral("bill")), AppError);
    EXPECT_THROW(createWorkTable(conn(), QStringLiteral("nosuch")), AppError);
    TableDef bad;
    bad.name = QStringLiteral("x; DROP TABLE bill");
    EXPECT_THROW(createWorkTable(conn(), bad), AppError);
}

DRAV_DB_TEST_KINDS(WorkTables);
