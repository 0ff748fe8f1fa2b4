// Rate, tax, discount and packing checks, and what they carry into the item master.
#include "KeyingFixture.h"

#include "billing/forms/CellCheckRun.h"
#include "billing/salebill/ItemChecks.h"
#include "core/AppState.h"
#include "support/HalfPaise.h"

using namespace drav;
using namespace drav::test;

class PriceCheckTest : public KeyingTest {
protected:
    void SetUp() override
    {
        KeyingTest::SetUp();
        item("A1", {{"rate", 2.5}, {"taxp", 5}, {"packing", 10}, {"RPACK", 25}, {"minrate", 10}});
        setTun("syimhist", "Y");
    }
    CellAnswer run(CellAnswer (*hook)(CellCall &), TableLines &bill, const QString &key, const QString &text)
    {
        CellCall call{bill, 1, key, text};
        return runCellCheck(hook, call);
    }
    TableLines line(TxCode tc = TxCode::Sale)
    {
        TableLines bill(saleKeys());
        bill.billTc = tc;
        bill.setText(1, "icode", "A1");
        bill.setText(1, "rpack", "25");
        bill.setText(1, "packing", "10");
        bill.setText(1, "rate", "2.5");
        return bill;
    }
    double master(const QString &column)
    {
        return scalar("SELECT " + column + " FROM item WHERE code = 'A1'");
    }
    double historyRows() { return scalar("SELECT COUNT(*) FROM itemhistory WHERE icode = 'A1'"); }
};

TEST_P(PriceCheckTest, MasterFollowsTheBillOnlyWithTheRightAndAYes)
{
    struct Case {
        const char *name;
        CellAnswer (*hook)(CellCall &);
        QString key, text, column, question;
        double after;     // the master's value after a Yes
        double rateAfter; // the master's rate after a Yes
    };
    const QList<Case> cases = {
        {"rate", chkRateValid, "rate", "3", "rate", "Do you want to update sale rate in Master", 3, 3},
        {"tax", chkTaxpValid, "taxp", "12", "taxp", "Do you want to update tax percentage in Master", 12,
         2.5},
        {"mrp per pack", chkRPackValid, "rpack", "30", "RPACK", "Do you want to update MRP/Pack in Master",
         30, 2.5},
        {"packing", chkPackingValid, "packing", "15", "packing", "Do you want to update Packing in Master",
         15, 1.67},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE item SET rate = 2.5, taxp = 5, packing = 10, RPACK = 25 WHERE code = 'A1'");
        exec("DELETE FROM itemhistory");
        const double before = master(c.column);

        // No: the bill keeps the value, the master its own.
        TableLines bill = line();
        prompt.expectMessage(c.question, Answer::No);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        EXPECT_DOUBLE_EQ(master(c.column), before);

        // Yes: the master takes it, and a changed rate leaves a history row.
        prompt.expectMessage(c.question, Answer::Yes);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        EXPECT_NEAR(master(c.column), c.after, 0.0005);
        EXPECT_NEAR(master("rate"), c.rateAfter, 0.0005);
        EXPECT_EQ(historyRows(), c.rateAfter != 2.5 ? 1 : 0);

        // A sale return never touches the master.
        TableLines ret = line(TxCode::SaleReturn);
        exec("UPDATE item SET rate = 2.5, taxp = 5, packing = 10, RPACK = 25 WHERE code = 'A1'");
        EXPECT_EQ(run(c.hook, ret, c.key, c.text), CellAnswer::Accept);
        EXPECT_DOUBLE_EQ(master(c.column), before);

        // Without the item master's right nothing is asked and nothing written.
        app().userName = "NORIGHT";
        denyItemMaster();
        TableLines other = line();
        EXPECT_EQ(run(c.hook, other, c.key, c.text), CellAnswer::Accept);
        EXPECT_DOUBLE_EQ(master(c.column), before);
        app().userName = "CLERK";
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// The master questions are the bill's own figures going to the master: Yes is their default, so Enter takes
// them there.
TEST_P(PriceCheckTest, EnterOnAMasterQuestionUpdatesTheMaster)
{
    const struct {
        const char *question;
        CellAnswer (*hook)(CellCall &);
        const char *key, *text, *column;
        double after;
    } cases[] = {
        {"Do you want to update sale rate in Master", chkRateValid, "rate", "3", "rate", 3},
        {"Do you want to update tax percentage in Master", chkTaxpValid, "taxp", "12", "taxp", 12},
        {"Do you want to update MRP/Pack in Master", chkRPackValid, "rpack", "30", "RPACK", 30},
        {"Do you want to update Packing in Master", chkPackingValid, "packing", "15", "packing", 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        exec("UPDATE item SET rate = 2.5, taxp = 5, packing = 10, RPACK = 25 WHERE code = 'A1'");
        TableLines bill = line();
        prompt.expectEnter(QString::fromLatin1(c.question));
        EXPECT_EQ(run(c.hook, bill, c.key, c.text), CellAnswer::Accept);
        EXPECT_NEAR(master(c.column), c.after, 0.0005);
        ASSERT_FALSE(prompt.messages().isEmpty());
        EXPECT_EQ(prompt.messages().last().defaultAnswer, Answer::Yes);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(PriceCheckTest, PackingDerivesTheRateOnlyFromRealFigures)
{
    setTun("syisautupma", "Y"); // no question: the master follows at once
    TableLines bill = line();
    EXPECT_EQ(run(chkPackingValid, bill, "packing", "15"), CellAnswer::Accept);
    EXPECT_EQ(bill.text(1, "rate"), "1.67");
    EXPECT_DOUBLE_EQ(master("packing"), 15);
    EXPECT_NEAR(master("rate"), 1.67, 0.0005);

    // A packing of 0 keeps the line's rate and never reaches the master.
    TableLines zero = line();
    EXPECT_EQ(run(chkPackingValid, zero, "packing", "0"), CellAnswer::Accept);
    EXPECT_EQ(zero.text(1, "rate"), "2.5");
    EXPECT_DOUBLE_EQ(master("packing"), 15);

    // Without an MRP per pack the rate is not derived, and the master's rate stays.
    TableLines noMrp = line();
    noMrp.setText(1, "rpack", "0");
    EXPECT_EQ(run(chkPackingValid, noMrp, "packing", "20"), CellAnswer::Accept);
    EXPECT_EQ(noMrp.text(1, "rate"), "2.5");
    EXPECT_DOUBLE_EQ(master("packing"), 20);
    EXPECT_NEAR(master("rate"), 1.67, 0.0005);
}

// The rate derived from the MRP per pack rounds to the paisa as the grid shows it, and the master takes that.
TEST_P(PriceCheckTest, PackingRoundsTheDerivedRateHalvesAwayFromZero)
{
    setTun("syisautupma", "Y");
    for (const HalfPaisa &c : kHalfPaise) {
        if (c.typed <= 0) continue; // no rate is derived from a negative MRP
        SCOPED_TRACE(c.typed);
        TableLines bill = line();
        // Twice the amount over a packing of 2: the unit rate is the typed amount to the last bit.
        bill.setText(1, "rpack", QString::number(c.typed * 2, 'g', 17));
        EXPECT_EQ(run(chkPackingValid, bill, "packing", "2"), CellAnswer::Accept);
        EXPECT_EQ(bill.text(1, "rate"), c.text);
        EXPECT_DOUBLE_EQ(master("rate"), c.rounded);
    }
}

TEST_P(PriceCheckTest, DiscountAndRateGuardTheMinimumRate)
{
    setTun("syimmnrate", "Y");
    struct Case {
        const char *name;
        CellAnswer (*hook)(CellCall &);
        QString key, text;
        QString rate, discp; // the line's cells
        QString message;     // empty: accepted
    };
    const QList<Case> cases = {
        {"16.66 leaves 10.0008", chkDiscpValid, "discp", "16.66", "12", "0", {}},
        {"16.67 leaves 9.9996", chkDiscpValid, "discp", "16.67", "12", "0", kBelowMinRate},
        {"above 100", chkDiscpValid, "discp", "101", "12", "0", kDiscOutOfRange},
        {"below 0", chkDiscpValid, "discp", "-1", "12", "0", kDiscOutOfRange},
        {"empty rate refuses any discount", chkDiscpValid, "discp", "1", "0", "0", kBelowMinRate},
        {"rate below minimum after the discount", chkRateValid, "rate", "11", "12", "10", kBelowMinRate},
        {"rate exactly at the minimum", chkRateValid, "rate", "12.5", "12", "20", {}},
        {"add-on down to -100", chkAddpValid, "addp", "-100", "12", "0", {}},
        {"add-on below -100", chkAddpValid, "addp", "-101", "12", "0", kAddBelowLimit},
    };
    setTun("syisautupma", "Y");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableLines bill = line();
        bill.setText(1, "rate", c.rate);
        bill.setText(1, "discp", c.discp);
        if (!c.message.isEmpty()) prompt.expectMessage(c.message);
        EXPECT_EQ(run(c.hook, bill, c.key, c.text),
                  c.message.isEmpty() ? CellAnswer::Accept : CellAnswer::Refuse);
        EXPECT_TRUE(prompt.allAnswered());
    }
    // Without the setting the minimum is not asked for; the range still holds.
    setTun("syimmnrate", "N");
    TableLines bill = line();
    bill.setText(1, "rate", "12");
    EXPECT_EQ(run(chkDiscpValid, bill, "discp", "90"), CellAnswer::Accept);
}

DRAV_DB_TEST_KINDS(PriceCheckTest);
