/*
 * Exercises the change that rebuilds the item code column of billtr: a full run, a repeat, a
 * resume from a half-done state and a refusal. Every test starts from the same three codes and
 * afterwards compares them in row order, and looks for the helper column tmpcode, which must not
 * remain.
 */
#include "core/db/TableBuilder.h"
#include "core/schema/Schema.h"
#include "support/DbTest.h"

using namespace drav;
using namespace drav::test;

class IcodeLength : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        expectQuiet(upgradeSchema(conn()));
        fillCodes();
    }
    void fillCodes()
    {
        // Old rows go first, so a test can call this again and still have exactly three rows.
        plantStock([&] { conn().execute(QStringLiteral("DELETE FROM billtr")); });
        // The second code is eight characters plus two blanks: ten as stored, yet within the limit
        // of eight, so trailing blanks must not cause a refusal.
        const QStringList codes{QStringLiteral("PARA500"), QStringLiteral("AB12CD34  "),
                                QStringLiteral("X1")};
        for (int i = 0; i < codes.size(); ++i)
            plantStock([&] {
                conn().execute(
                    QStringLiteral(
                        "INSERT INTO billtr (billno, tc, icode, sno) VALUES ('CA0001', 'SA', ?, ?)"),
                    {codes[i], i + 1});
            });
    }
    // Trims what it reads, so the comparison holds whether or not the column keeps trailing
    // blanks.
    QStringList codes()
    {
        QStringList out;
        SqlResult q = conn().run(QStringLiteral("SELECT icode FROM billtr ORDER BY sno"));
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
    bool hasColumn(const char *name)
    {
        return existingColumns(conn(), QStringLiteral("billtr"))
            .contains(QString::fromLatin1(name), Qt::CaseInsensitive);
    }
    const QStringList expected{QStringLiteral("PARA500"), QStringLiteral("AB12CD34"), QStringLiteral("X1")};
};

TEST_P(IcodeLength, RebuildsTheColumnKeepingEveryCode)
{
    EXPECT_TRUE(changeBilltrIcodeLen(conn()).done);
    EXPECT_EQ(codes(), expected);
    EXPECT_FALSE(hasColumn("tmpcode"));
    // A column added again lands at the end of the table, so icode standing last shows that it was
    // really rebuilt.
    EXPECT_EQ(existingColumns(conn(), QStringLiteral("billtr")).last().toLower(), QStringLiteral("icode"));
    EXPECT_TRUE(chkIndexExists(conn(), QStringLiteral("billtr"), QStringLiteral("BILLTR_ICODE_CODEFLD1_TC")));
    EXPECT_TRUE(changeBilltrIcodeLen(conn()).done); // again, on the narrowed column
    EXPECT_EQ(codes(), expected);
}

// Where an older run of the change stopped: codes copied to tmpcode, icode dropped or re-added empty.
TEST_P(IcodeLength, PicksUpAnInterruptedRun)
{
    for (bool reAdded : {false, true}) {
        SCOPED_TRACE(reAdded ? "icode re-added" : "icode dropped");
        fillCodes();
        // SQLite will not drop a column that an index uses, so the indexes go first. The second
        // pass drops them by name again, which works only if the change before it made them all
        // anew.
        for (const SchemaIndex &ix : schemaIndexes(kind()))
            if (ix.table == QLatin1String("billtr"))
                conn().execute(QStringLiteral("DROP INDEX ") + ix.index.name);
        conn().execute(QStringLiteral("ALTER TABLE billtr ADD COLUMN tmpcode TEXT"));
        conn().execute(QStringLiteral("UPDATE billtr SET tmpcode = icode"));
        conn().execute(QStringLiteral("ALTER TABLE billtr DROP COLUMN icode"));
        if (reAdded) conn().execute(QStringLiteral("ALTER TABLE billtr ADD COLUMN icode TEXT"));

        EXPECT_TRUE(changeBilltrIcodeLen(conn()).done);
        EXPECT_EQ(codes(), expected);
        EXPECT_FALSE(hasColumn("tmpcode"));
    }
}

TEST_P(IcodeLength, RefusesCodesLongerThanEight)
{
    // Nine characters, one over the limit. Its sno of 9 sorts it after the three codes, where the
    // last comparison expects it.
    plantStock([&] {
        conn().execute(QStringLiteral(
            "INSERT INTO billtr (billno, tc, icode, sno) VALUES ('CA0002', 'SA', 'ABCDE1234', 9)"));
    });
    const Outcome refused = changeBilltrIcodeLen(conn());
    EXPECT_FALSE(refused.done);
    ASSERT_EQ(refused.notices.size(), 1);
    EXPECT_EQ(
        refused.notices.first().text,
        QStringLiteral("Sorry!Item code length cannot be changed because some items' code have length > 8 "));
    // A refusal leaves the table as it was: all four codes in place, the long one uncut, and no
    // helper column added.
    EXPECT_EQ(codes(), expected + QStringList{QStringLiteral("ABCDE1234")});
    EXPECT_FALSE(hasColumn("tmpcode"));
}

DRAV_DB_TEST_KINDS(IcodeLength);
