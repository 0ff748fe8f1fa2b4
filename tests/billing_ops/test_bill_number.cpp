/*
 * Checks renumbering and deleting a saved bill against a real database: what is refused, which
 * tables follow a new number, and what is left after a failure. The tests save bills through the
 * fixture, call changeBillNo, renameBillNo or deleteBill on the same connection, then read the
 * tables back. Expected stock and row counts follow from the number of rows given to saveBill: row
 * n sells n units, cycling through A1, B2 and C3 from a stock of 100. Refusals come back as an
 * Outcome with notices, while a database error arrives as a thrown AppError.
 */
#include "OpsFixture.h"

#include "billing/savedbills/BillNumber.h"
#include "core/AppError.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

class BillNumber : public OpsTest {
protected:
    // Where number S1 or S2 is stored, table by table.
    QString numbers(const QString &billNo)
    {
        QStringList out;
        // Counts sale rows alone, so a purchase or sale return that shares the number stays out of
        // the text.
        for (const char *table : {"bill", "billhd", "billtr", "accounts"})
            out << QStringLiteral("%1=%2")
                       .arg(QLatin1String(table))
                       .arg(count(QString::fromLatin1(table), "billno = ? AND tc = 'SA'", {billNo}));
        return out.join(QLatin1Char(' '));
    }
};

TEST_P(BillNumber, RefusalsInTheirOrder)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 1);
    // S2 is here to occupy its number, so that S1 cannot take it.
    saveBill(QStringLiteral("S2"), QStringLiteral("SA"), 1, false);
    struct Case {
        const char *oldNo, *newNo, *message;
    };
    // The last case fails on two grounds, since S5 does not exist and S2 is taken. The expected
    // text shows that the taken number is tested before the missing bill.
    const Case cases[] = {
        {"S1", "S2", "Sorry this Billno cannot be changes since already  S2 is issued "},
        {"S1", "  ", "Sorry  Billno cannot be changed to blank"},
        {"S5", "S6", "Sorry this Billno S5 is not found  "},
        {"S5", "S2", "Sorry this Billno cannot be changes since already  S2 is issued "},
    };
    for (const Case &c : cases) {
        const Outcome refused = changeBillNo(conn(), QString::fromLatin1(c.oldNo),
                                             QString::fromLatin1(c.newNo), QStringLiteral("SA"));
        EXPECT_FALSE(refused.done) << c.oldNo << c.newNo;
        // Must stop the test on failure, because the next line reads the first notice.
        ASSERT_EQ(refused.notices.size(), 1) << c.oldNo << c.newNo;
        EXPECT_EQ(refused.notices[0].text, QString::fromLatin1(c.message));
    }
    // S1 still has its one row, two heads and two ledger lines after four refusals.
    EXPECT_EQ(numbers(QStringLiteral("S1")), QStringLiteral("bill=1 billhd=2 billtr=1 accounts=2"));
}

TEST_P(BillNumber, RenamesEverywhereAndOnlyThisBillsReferences)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 3);
    // A sale return S2 does not stop the sale from taking the number.
    saveBill(QStringLiteral("S2"), QStringLiteral("SR"), 1, false);
    // A receipt against the sale, and a payment against purchase S1 of another party.
    saveBill(QStringLiteral("S1"), QStringLiteral("PU"), 1, false, QStringLiteral("SUPP"));
    postLine("CR1", "CR", "PARTY", "C", 20, "CR1", "S1");
    postLine("CP1", "CP", "SUPP", "D", 11, "CP1", "S1");
    // This challan names S1 in OURBILLNO, which separates the two calls below: changeBillNo leaves
    // that column alone, renameBillNo updates it.
    rows::bill("C1", "CS").set("OURBILLNO", "S1").insert(conn());

    EXPECT_TRUE(changeBillNo(conn(), QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("SA")).done);
    EXPECT_EQ(numbers(QStringLiteral("S1")), QStringLiteral("bill=0 billhd=0 billtr=0 accounts=0"));
    EXPECT_EQ(numbers(QStringLiteral("S2")), QStringLiteral("bill=1 billhd=2 billtr=3 accounts=2"));
    EXPECT_EQ(count("accounts", "refno = 'S2' AND tc = 'SA'"), 2);
    // The receipt against the sale follows to S2; the payment on the next line belongs to SUPP's
    // purchase S1 and must keep its reference.
    EXPECT_EQ(count("accounts", "vcode = 'CR1' AND refno = 'S2'"), 1);
    EXPECT_EQ(count("accounts", "vcode = 'CP1' AND refno = 'S1'"), 1);
    EXPECT_EQ(count("bill", "billno = 'S1' AND tc = 'PU'"), 1);
    EXPECT_EQ(count("bill", "tc = 'CS' AND OURBILLNO = 'S1'"), 1); // only the rename follows challans
    // A new number is not a deletion, so no history row may appear.
    EXPECT_EQ(count("Manulbill_Trigger_History"), 0);

    // The challan names S1, not S2, so this rename passes it by. Renaming purchase S1 to P9
    // further down does take it along.
    EXPECT_TRUE(renameBillNo(conn(), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("SA")).done);
    EXPECT_EQ(numbers(QStringLiteral("S3")), QStringLiteral("bill=1 billhd=2 billtr=3 accounts=2"));
    EXPECT_EQ(count("bill", "tc = 'CS' AND OURBILLNO = 'S1'"), 1);
    EXPECT_TRUE(renameBillNo(conn(), QStringLiteral("S1"), QStringLiteral("P9"), QStringLiteral("PU")).done);
    EXPECT_EQ(count("bill", "tc = 'CS' AND OURBILLNO = 'P9'"), 1);
}

TEST_P(BillNumber, ErrorHalfWayRollsEverythingBack)
{
    // No bill S2 is saved, so the check for a taken number passes and the failure comes from the
    // index, in the middle of the updates.
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 2);
    // The heads' update runs into a unique key after the bill row has been renamed.
    conn().execute("INSERT INTO billhd (billno, tc, hcode) VALUES ('S2', 'SA', 'DISC')");
    conn().execute("CREATE UNIQUE INDEX ztest_billhd ON billhd (billno, tc, hcode)");
    EXPECT_THROW(changeBillNo(conn(), QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("SA")),
                 AppError);
    // The bill row had already been renamed when the heads failed; finding it under S1 again
    // proves that one transaction covers all the tables.
    EXPECT_EQ(numbers(QStringLiteral("S1")), QStringLiteral("bill=1 billhd=2 billtr=2 accounts=2"));
    EXPECT_EQ(count("bill", "billno = 'S2'"), 0);
}

TEST_P(BillNumber, DeleteRemovesTheBillRestoresStockAndKeepsHistory)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 5);
    saveBill(QStringLiteral("S1"), QStringLiteral("SR"), 1, false);
    // Rows 1 and 4 of the sale take 1 and 4 units of A1 and the return brings 1 back: 100 - 1 - 4
    // + 1 = 96.
    ASSERT_EQ(balance("A1"), 100 - 1 - 4 + 1);
    EXPECT_TRUE(deleteBill(conn(), QStringLiteral("S1"), QStringLiteral("SA")).done);
    EXPECT_EQ(numbers(QStringLiteral("S1")), QStringLiteral("bill=0 billhd=0 billtr=0 accounts=0"));
    // The sale's 5 units are back and the return's unit is still counted: 96 + 5 = 101.
    EXPECT_EQ(balance("A1"), 101);
    EXPECT_EQ(balance("B2"), 100);
    EXPECT_EQ(balance("C3"), 100);
    EXPECT_EQ(ledgerBalance("PARTY"), 0);
    EXPECT_EQ(count("Manulbill_Trigger_History", "billno = 'S1' AND tc = 'SA'"), 1);
    // One history row for each of the five deleted rows; the return's row is neither deleted nor
    // copied.
    EXPECT_EQ(count("billtr_History", "billno = 'S1' AND tc = 'SA'"), 5);
    EXPECT_EQ(count("bill", "billno = 'S1' AND tc = 'SR'"), 1);
}

TEST_P(BillNumber, DeleteRefusedByALockedLedgerDeletesNothing)
{
    saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 5);
    lockLedger(QStringLiteral("PARTY"));
    const Outcome deleted = deleteBill(conn(), QStringLiteral("S1"), QStringLiteral("SA"));
    EXPECT_FALSE(deleted.done);
    const QStringList texts = noticeTexts(deleted);
    // Two notices in a fixed order: the ledger's own lock message, then the refusal of the whole
    // deletion.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral(" is locked upto ")));
    EXPECT_EQ(
        texts[1],
        QStringLiteral("Sorry this transaction cannot be completed as this will delete the locked client"));
    EXPECT_EQ(numbers(QStringLiteral("S1")), QStringLiteral("bill=1 billhd=2 billtr=5 accounts=2"));
    EXPECT_EQ(balance("A1"), 95);
    // Empty history tables show that nothing of the attempted deletion was kept, copies included.
    EXPECT_EQ(count("Manulbill_Trigger_History"), 0);
    EXPECT_EQ(count("billtr_History"), 0);
}

} // namespace

DRAV_DB_TEST_KINDS(BillNumber);
