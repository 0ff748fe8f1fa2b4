/*
 * Checks the profit report, which sets sales of a period against purchase costs, item-wise or
 * bill-wise. One set of purchases, sales, returns and bills is seeded for the database tests, and
 * period() supplies the options that they then adjust. Results go from runProfitReport to the
 * headings and the print builder. The cell colours are tested separately on rows made by hand,
 * without a database.
 */
#include "ItemRepsFixture.h"

#include "core/db/Recordset.h"
#include "reports/items/ItemProfit.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

// Puts a whole row into one text, so a failure shows all its figures together. %10 is read as the
// tenth marker, not as %1 followed by 0; it becomes " Y" when the master rate was used and nothing
// otherwise.
QString itemLine(const ProfitRow &r)
{
    return QStringLiteral("%1 %2 sr=%3 pr=%4 q=%5 ppu=%6 pv=%7 sv=%8 p=%9%10")
        .arg(r.key, r.name)
        .arg(r.saleRate)
        .arg(r.purchaseRate)
        .arg(r.soldQty)
        .arg(r.profitPerUnit)
        .arg(r.purchaseValue)
        .arg(r.saleValue)
        .arg(r.profit)
        .arg(r.masterRate ? QStringLiteral(" Y") : QString());
}

} // namespace

// Sales of 5 to 10 April with purchases of any date: A1 from two batches with a return and a cancelled line,
// B2 sold and refunded, C3 never bought, D4 bought for one batch only.
class ItemProfitTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        ItemRepsTest::SetUp();
        addItem("A1", "Aspirin", "TAB", 6, 12);
        addItem("B2", "Brufen", "TAB", 5, 10);
        addItem("C3", "Crocin", "TAB", 4, 5);
        addItem("D4", "Dolo", "TAB", 3, 6);
        // Batch X is bought twice, 20 pieces for 120 in all, so it costs 6 apiece; batch Y costs
        // 40 / 5 = 8. Over both batches the average is 160 / 25 = 6.4.
        addLine({"P1", "PU", "A1", "R", 10, 50, at(1, 9, 0), "X"});
        addLine({"P2", "PU", "A1", "R", 10, 70, at(2, 9, 0), "X"});
        addLine({"P3", "PU", "A1", "R", 5, 40, at(20, 9, 0), "Y"}); // after the period: still counts
        addLine({"P1", "PU", "B2", "R", 4, 20, at(1, 9, 0), "Z"});
        addLine({"P1", "PU", "D4", "R", 10, 20, at(1, 9, 0), "P"});
        addLine({"S1", "SA", "A1", "I", 4, 40, at(6, 10, 0), "X"});
        addLine({"S1", "SR", "A1", "R", 1, 10, at(7, 10, 0), "X"});
        // The final Y marks the line as cancelled; its 2 pieces and 20 must not reach any sum.
        addLine({"S9", "SA", "A1", "I", 2, 20, at(7, 11, 0), "X", {}, {}, 0, "Y"});
        // Late on the last day, to show that the period runs to the end of that day.
        addLine({"S2", "SA", "A1", "I", 2, 24, at(10, 23, 59, 30), "Y"});
        addLine({"S6", "SA", "A1", "I", 3, 30, at(11, 0, 0), "X"}); // the day after the period
        addLine({"S3", "SA", "C3", "I", 2, 6, at(6, 12, 0), "C"});
        addLine({"S4", "SA", "D4", "I", 1, 5, at(8, 12, 0), "P"});
        // Batch N was never bought, so its cost comes from the item's own purchase rate of 3,
        // while batch P costs 20 / 10 = 2.
        addLine({"S4", "SA", "D4", "I", 1, 5, at(8, 12, 0), "N"});
        addLine({"S5", "SA", "B2", "I", 2, 20, at(9, 12, 0), "Z"});
        // Gives back all that was sold in S5, which leaves a row with zero quantity and zero
        // value.
        addLine({"S5", "ST", "B2", "R", 2, 20, at(9, 13, 0), "Z"});
        addBill({.billNo = "S1", .tc = "SA", .party = "Ravi"});
        addBill({.billNo = "S1", .tc = "SR", .party = "Ravi"});
        // A purchase bill with the same number as a sale. Its party must not turn up as the
        // customer of S1.
        addBill({.billNo = "S1", .tc = "PU", .party = "Zeta Supplier"});
    }
    // The times of day are deliberately awkward. Unless timeRequired is set they have to be
    // ignored: taken literally, 08:00 on the 10th would lose the sale made at 23:59:30.
    ProfitOptions period(ProfitMode mode = ProfitMode::ItemWise)
    {
        ProfitOptions o;
        o.mode = mode;
        o.from = QDateTime(day(5), QTime(15, 0));
        o.to = QDateTime(day(10), QTime(8, 0));
        return o;
    }
};

TEST_P(ItemProfitTest, ItemWiseRowsAndTotals)
{
    const ProfitRun r = runProfitReport(period(), &conn());
    QStringList got;
    for (const ProfitRow &row : r.rows)
        got << itemLine(row);
    // For A1, 4 sold less 1 returned from X and 2 from Y make 5 pieces for 54, or 10.8 each. Their
    // cost goes by batch: 3 * 6 + 2 * 8 = 34, leaving 20. The purchase rate shown is the 6.4
    // average, so it does not multiply out to 34. B2 nets to nothing, yet still shows its rate of
    // 20 / 4 = 5. C3 uses the master rate of 4 and is marked Y. D4 costs 2 + 3 = 5 and is not
    // marked, as one of its batches was bought.
    EXPECT_EQ(got, QStringList({"A1 Aspirin sr=10.8 pr=6.4 q=5 ppu=4.4 pv=34 sv=54 p=20",
                                "B2 Brufen sr=0 pr=5 q=0 ppu=-5 pv=0 sv=0 p=0",
                                "C3 Crocin sr=3 pr=4 q=2 ppu=-1 pv=8 sv=6 p=-2 Y",
                                "D4 Dolo sr=5 pr=2 q=2 ppu=3 pv=5 sv=10 p=5"}));
    // Sums of the rows above, for example a cost of 34 + 0 + 8 + 5 = 47.
    EXPECT_EQ(r.totals.soldQty, 9);
    EXPECT_EQ(r.totals.purchaseValue, 47);
    EXPECT_EQ(r.totals.saleValue, 70);
    EXPECT_EQ(r.totals.profit, 23);
}

TEST_P(ItemProfitTest, BillWiseOneRowPerBill)
{
    const ProfitRun r = runProfitReport(period(ProfitMode::BillWise), &conn());
    QStringList got;
    for (const ProfitRow &row : r.rows)
        got << QStringLiteral("%1 %2 %3 sv=%4 pv=%5 p=%6")
                   .arg(row.key, row.name, row.billDate.toString(QStringLiteral("dd HH:mm")))
                   .arg(row.saleValue)
                   .arg(row.purchaseValue)
                   .arg(row.profit);
    // The date is that of the bill's latest line: S1 shows the return on the 7th, not the sale on
    // the 6th. Bills without a stored header have an empty name, hence the two blanks. S9 is
    // listed although its only line is cancelled, with zeros throughout.
    EXPECT_EQ(got, QStringList({"S1 Ravi 07 10:00 sv=30 pv=18 p=12", "S2  10 23:59 sv=24 pv=16 p=8",
                                "S3  06 12:00 sv=6 pv=8 p=-2", "S4  08 12:00 sv=10 pv=5 p=5",
                                "S5  09 13:00 sv=0 pv=0 p=0", "S9  07 11:00 sv=0 pv=0 p=0"}));
}

TEST_P(ItemProfitTest, RangesAndTimes)
{
    const auto keys = [&](const ProfitOptions &o) {
        QStringList k;
        for (const ProfitRow &row : runProfitReport(o, &conn()).rows)
            k << row.key;
        return k.join(u',');
    };
    ProfitOptions o = period();
    o.allItems = false;
    // Only a lower limit is given, then only an upper one. A blank limit leaves that side open,
    // and B2 itself belongs to both ranges.
    o.fromItem = QStringLiteral("B2");
    EXPECT_EQ(keys(o), QStringLiteral("B2,C3,D4"));
    o.fromItem.clear();
    o.toItem = QStringLiteral("B2");
    EXPECT_EQ(keys(o), QStringLiteral("A1,B2"));
    o = period(ProfitMode::BillWise);
    o.allBills = false;
    o.fromBill = QStringLiteral("S3");
    o.toBill = QStringLiteral("S4");
    EXPECT_EQ(keys(o), QStringLiteral("S3,S4"));
    // With times the last minute is in whole; before it the late sale is out.
    o = period(ProfitMode::BillWise);
    o.timeRequired = true;
    o.from = at(5, 0, 0);
    o.to = at(10, 23, 59, 59);
    EXPECT_EQ(keys(o), QStringLiteral("S1,S2,S3,S4,S5,S9"));
    // S2 was sold at 23:59:30, so this earlier limit drops it and keeps the rest.
    o.to = at(10, 23, 58);
    EXPECT_EQ(keys(o), QStringLiteral("S1,S3,S4,S5,S9"));
}

TEST_P(ItemProfitTest, PrintedHeadingsNameThePeriodQueried)
{
    ProfitOptions o = period();
    ProfitRun r = runProfitReport(o, &conn());
    std::array<QString, 2> h = profitHeadings(r);
    // Without timeRequired the heading names only the dates, although the options carry 15:00 and
    // 08:00.
    EXPECT_EQ(h[0], QStringLiteral("Item Wise Profit Report from 05/Apr/2024  to  10/Apr/2024"));
    EXPECT_EQ(h[1], QStringLiteral("Report Includes  All Items"));
    o.timeRequired = true;
    o.from = at(5, 8, 30);
    o.to = at(10, 20, 15, 40);
    o.allItems = false;
    o.fromItem = QStringLiteral("A1");
    r = runProfitReport(o, &conn());
    h = profitHeadings(r);
    // The hour has no leading zero, and the 40 seconds of the upper limit are not shown.
    EXPECT_EQ(h[0], QStringLiteral("Item Wise Profit Report from 05/Apr/2024 8:30  to  10/Apr/2024 20:15"));
    EXPECT_EQ(h[1], QStringLiteral("Report Includes  Items from A1"));
    // The item range is still set from A1 but must not appear: bill-wise, the heading speaks only
    // of the bill range.
    o.mode = ProfitMode::BillWise;
    o.allBills = false;
    o.toBill = QStringLiteral("S4");
    h = profitHeadings(runProfitReport(o, &conn()));
    EXPECT_EQ(h[1], QStringLiteral("Report Includes  to S4"));

    ProfitPrint p;
    ASSERT_TRUE(buildProfitPrint(runProfitReport(period(), &conn()), kProfitWidths, p).done);
    QStringList captions;
    for (const auto &c : p.request.columns)
        captions << c.caption;
    // The item code's design width is 0.
    EXPECT_EQ(captions, QStringList({"S.NO", "Item Name", "Sale Rate", "Purchase Rate", "Sold Qty",
                                     "Profit per Unit", "Sale Value", "Purchase Value", "Profit"}));
    // One printed row for each of the four items, including B2 with its zero sales.
    EXPECT_EQ(p.rows.recordCount(), 4);
    ProfitPrint b;
    ASSERT_TRUE(
        buildProfitPrint(runProfitReport(period(ProfitMode::BillWise), &conn()), kProfitWidths, b).done);
    EXPECT_TRUE(b.request.columns.at(1).caption == QStringLiteral("Bill No"));
}

TEST_P(ItemProfitTest, NothingToPrint)
{
    ProfitOptions o = period();
    // No sale falls on this day. Purchases count whatever their date, yet they do not create rows
    // by themselves.
    o.from = o.to = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    const ProfitRun r = runProfitReport(o, &conn());
    EXPECT_TRUE(r.rows.empty());
    ProfitPrint p;
    const Outcome none = buildProfitPrint(r, kProfitWidths, p);
    EXPECT_FALSE(none.done);
    EXPECT_EQ(noticeTexts(none), QStringList{QStringLiteral("No Data Found")});
}

DRAV_DB_TEST_KINDS(ItemProfitTest);

// Later marks win on a cell; all tests read the rounded values.
TEST(ProfitLooks, Precedence)
{
    struct Case {
        double saleRate, purchaseRate, profit;
        bool master;
        // Expected colours of the whole row and of three single cells; 0 stands for no mark.
        unsigned row, sale, purchase, profitCell;
    };
    // The row goes to the first that applies: negative profit, zero purchase rate, zero sale rate.
    // A zero rate that loses the row marks its own cell instead. With rates 0 and 0 and a profit
    // of -3, the row is negative and both rate cells carry their zero marks. The master rate mark
    // does not compete, as it only colours the profit cell.
    const Case cases[] = {
        {10, 6, 4, false, 0, 0, 0, 0},
        {10, 6, 0, false, 0, 0, 0, 0}, // a profit of exactly 0 is not negative
        {10, 12, -2, false, kProfitNegativeBack, 0, 0, 0},
        {10, 0, 10, false, kProfitPurchaseZeroBack, 0, 0, 0},
        {0, 6, 0, false, kProfitSaleZeroBack, 0, 0, 0},
        {0, 0, 0, false, kProfitPurchaseZeroBack, kProfitSaleZeroBack, 0, 0},
        {0, 0, -3, true, kProfitNegativeBack, kProfitSaleZeroBack, kProfitPurchaseZeroBack,
         kProfitMasterRateBack},
        {3, 4, -2, true, kProfitNegativeBack, 0, 0, kProfitMasterRateBack},
    };
    for (const Case &c : cases) {
        ProfitRow r;
        r.saleRate = c.saleRate;
        r.purchaseRate = c.purchaseRate;
        r.profit = c.profit;
        r.masterRate = c.master;
        const ProfitLooks l = profitLooks(r);
        // Names the rates and the profit of the case in any failure below, since the checks alone
        // would not tell which one it was.
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.saleRate).arg(c.purchaseRate).arg(c.profit).toStdString());
        EXPECT_EQ(l.rowBack, c.row);
        EXPECT_EQ(l.saleRateBack, c.sale);
        EXPECT_EQ(l.purchaseRateBack, c.purchase);
        EXPECT_EQ(l.profitBack, c.profitCell);
    }
}
