/*
 * Checks the keys and indexes that an upgrade puts on tables, some of them made earlier without a
 * key. withoutKey describes such a table, rows are inserted while nothing stops them, and
 * upgradeSchema then tries to add the key. A key that cannot be set does not stop the login: it is
 * recorded in UpgradeStats and told to the user in the returned Outcome. Whether a key took is
 * proved by inserting a clashing row and looking for DbError.
 */
#include "core/AppError.h"
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

namespace {

// The registry table as an older release made it: the same columns, no key.
TableDef withoutKey(const char *name)
{
    registerSchema();
    TableDef t = *SchemaRegistry::instance().table(QString::fromLatin1(name));
    // Cleared on a copy; the registry keeps the key that the upgrade is to add.
    t.primaryKey.clear();
    return t;
}

} // namespace

class SchemaKeys : public DbTest {};

TEST_P(SchemaKeys, OlderTablesGetTheirKeys)
{
    ensureTable(conn(), withoutKey("item"));
    ensureTable(conn(), withoutKey("bill"));
    conn().execute(QStringLiteral("INSERT INTO item (code, name) VALUES ('AB01', 'Crocin')"));
    conn().execute(QStringLiteral("INSERT INTO bill (billno, TC) VALUES ('CA0001', 'SA')"));
    // The same number under a second TC is no duplicate, because the bill key is billno and TC
    // together, so the key can be set over these two rows.
    conn().execute(QStringLiteral("INSERT INTO bill (billno, TC) VALUES ('CA0001', 'SR')"));
    expectQuiet(upgradeSchema(conn()));

    // Codes compare ignoring case and trailing blanks.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO item (code, name) VALUES ('ab01', 'Again')")),
                 DbError);
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO bill (billno, TC) VALUES ('CA0001', 'SA')")),
                 DbError);
    EXPECT_EQ(conn().execute(QStringLiteral("INSERT INTO bill (billno, TC) VALUES ('CA0001', 'PU')")), 1);
}

TEST_P(SchemaKeys, DuplicateCodesHoldBackOnlyTheirKey)
{
    ensureTable(conn(), withoutKey("item"));
    conn().execute(QStringLiteral("INSERT INTO item (code, name) VALUES ('AB01', 'Crocin')"));
    conn().execute(QStringLiteral("INSERT INTO item (code, name) VALUES ('AB01', 'Crocin 2')"));
    UpgradeStats stats;
    // The outcome is kept rather than passed to expectQuiet, since this run is meant to give one
    // notice.
    const Outcome told = upgradeSchema(conn(), &stats);
    EXPECT_EQ(stats.keyFailures.size(), 1);
    ASSERT_EQ(told.notices.size(), 1);
    EXPECT_TRUE(told.notices.first().text.contains(
        QStringLiteral("primary key for table item: existing rows share a code; remove the duplicates")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM item")), 2);
    // PAYTYPE exists, so the upgrade went through although the key of item was held back.
    EXPECT_TRUE(tableExists(conn(), QStringLiteral("PAYTYPE")));

    // The data tool leaves one row per code; the next login sets the key without a word.
    delDuplicates(conn(), QStringLiteral("item"), QStringLiteral("code"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM item")), 1);
    // stats still holds the failure of the first run; the check after this one needs upgradeSchema
    // to clear it and not add to it.
    EXPECT_TRUE(upgradeSchema(conn(), &stats).notices.isEmpty());
    EXPECT_TRUE(stats.keyFailures.isEmpty());
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO item (code) VALUES ('AB01')")), DbError);
}

TEST_P(SchemaKeys, AKeyHeldBackForAnotherReasonSaysWhatFailed)
{
    ensureTable(conn(), withoutKey("item"));
    conn().execute(QStringLiteral("INSERT INTO item (code, name) VALUES ('AB01', 'Crocin')"));
    // The key's name is taken by another object: no row is to blame.
    conn().execute(QStringLiteral("CREATE VIEW pk_item_code AS SELECT 1 AS x"));
    UpgradeStats stats;
    const Outcome told = upgradeSchema(conn(), &stats);
    ASSERT_EQ(stats.keyFailures.size(), 1);
    // The failure carries the database's own reason, and the notice below must not send the user
    // looking for duplicate rows, of which there are none.
    EXPECT_TRUE(stats.keyFailures[0].contains(QStringLiteral("already"), Qt::CaseInsensitive))
        << stats.keyFailures[0].toStdString();
    ASSERT_EQ(told.notices.size(), 1);
    EXPECT_TRUE(told.notices.first().text.contains(
        QStringLiteral("Setting primary key for table item: the database refused it: ")));
    EXPECT_FALSE(told.notices.first().text.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive));
}

TEST_P(SchemaKeys, UniqueUserNamesAndTags)
{
    expectQuiet(upgradeSchema(conn()));
    conn().execute(QStringLiteral("INSERT INTO USERROLE (username, role) VALUES ('ADMIN', 'MANAGER')"));
    EXPECT_THROW(
        conn().execute(QStringLiteral("INSERT INTO USERROLE (username, role) VALUES ('admin', 'USER')")),
        DbError);
    conn().execute(QStringLiteral("INSERT INTO tagmemo (tagname, tagval) VALUES ('frmsale_txtdate', '1')"));
    EXPECT_THROW(conn().execute(
                     QStringLiteral("INSERT INTO tagmemo (tagname, tagval) VALUES ('frmsale_txtdate', '2')")),
                 DbError);
    // Both rows come in a single statement and differ in case alone, so the clash is between rows
    // of the same insert.
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO systun (code) VALUES ('syx'), ('SYX')")),
                 DbError);
}

TEST_P(SchemaKeys, IndexingMakesMissingIndexesAndRebuilds)
{
    expectQuiet(upgradeSchema(conn()));
    conn().execute(QStringLiteral("DROP INDEX bill_acode"));
    // Dropped in small letters and asked for in capitals, so index names match ignoring case. The
    // last check asks for the same name under item: an index counts for its own table.
    EXPECT_FALSE(chkIndexExists(conn(), QStringLiteral("bill"), QStringLiteral("BILL_ACODE")));
    createIndexes(conn());
    EXPECT_TRUE(chkIndexExists(conn(), QStringLiteral("bill"), QStringLiteral("BILL_ACODE")));
    EXPECT_FALSE(chkIndexExists(conn(), QStringLiteral("item"), QStringLiteral("BILL_ACODE")));
}

DRAV_DB_TEST_KINDS(SchemaKeys);
