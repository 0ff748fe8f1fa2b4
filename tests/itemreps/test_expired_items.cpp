/*
 * Checks the expired items report in two stages: runExpiredItems works out batch, subtotal and
 * grand total rows from stock lines, and buildExpiredItemsPrint turns that run into headings,
 * columns and rows to print. SetUp lays down one set of batches, each for one rule, and the tests
 * read that same stock by vendor, by group, with a minimum rate or over other dates. A line added
 * in SetUp therefore changes the totals expected in several tests.
 */
#include "ItemRepsFixture.h"

#include "core/db/Recordset.h"
#include "reports/items/ExpiredItems.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

namespace {

// Sixty characters, so that a column which cuts names would show it: the HTML export must carry
// the whole of it.
const QString kLongName = QStringLiteral("Cough syrup with honey and tulsi for children, 100 ml bottle");

// The batches of a month as the grid lists them: key | item | batch | qty | rate | status | amount, with
// "T" rows for the totals.
QStringList lines(const ExpiredItemsRun &run)
{
    QStringList out;
    for (const ExpiredItemRow &r : run.rows) {
        // A total row has "Total" for its item code and no batch, rate 0 and no status, and the
        // blank parts keep their spaces. The grand total has no code either, hence the four spaces
        // in "G    34 0  711".
        const QString kind = r.kind == ExpiredRowKind::Batch      ? QStringLiteral("B")
                             : r.kind == ExpiredRowKind::SubTotal ? QStringLiteral("T")
                                                                  : QStringLiteral("G");
        // The first arg call fills %1 to %4 in one go, and each later one fills the lowest marker
        // left, so the calls must stay in the order quantity, rate, status, amount.
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(kind, run.options.order == ExpiredOrder::VendorWise ? r.vendorCode : r.group,
                        r.itemCode, r.batch)
                   .arg(r.quantity)
                   .arg(r.rate)
                   .arg(r.rateStatus)
                   .arg(r.amount);
    }
    return out;
}

} // namespace

// Batches bought from V1 and V2 and from opening stock, expiring around the range 5 to 20 April.
class ExpiredItemsTest : public ItemRepsTest {
protected:
    void SetUp() override
    {
        // The base comes first: it makes the tables and the groups TAB and SYR that the items
        // below belong to.
        ItemRepsTest::SetUp();
        // The last figure, 9, is the master rate that B02 is valued at for want of an MRP: 4 x 9 =
        // 36. The 6 before it is not used for that.
        addItem("A1", "Aspirin", "TAB", 6, 9);
        addItem("B2", "Brufen", "TAB", 5, 7);
        addItem("S1", kLongName, "SYR", 20, 30);
        addClient("V1", "Alpha Pharma");
        addClient("V2", "Beta Drugs");
        // The vendor's own bill number stands only on the bill head, so BatchDetails can find
        // INV-7 for B01 only through P1.
        addBill({.billNo = "P1", .tc = "PU", .party = "Alpha Pharma", .acode = "V1", .pbillno = "INV-7"});
        addBill({.billNo = "P2", .tc = "PU", .party = "Beta Drugs", .acode = "V2", .pbillno = "INV-9"});
        // From day 00:00; the opening stock carries the higher MRP.
        addLine({"P1", "PU", "A1", "R", 10, 100, at(1, 9, 0), "B01", "V1", at(5, 0, 0), 20});
        // B01 is now 10 + 5 received and, after the sale below, 12 in hand. It is valued at 25,
        // not 20: 12 x 25 = 300.
        addLine({"OP", "CO", "A1", "R", 5, 50, at(1, 9, 0), "B01", {}, at(5, 0, 0), 25});
        // S1 is the sale's bill number here, though an item has the same code. The sale gives no
        // expiry, so it can only be set against B01 by item and batch.
        addLine({"S1", "SA", "A1", "I", 3, 60, at(2, 9, 0), "B01"});
        // To day late in the evening; no MRP: valued at the master rate.
        addLine({"P1", "PU", "A1", "R", 4, 24, at(1, 9, 0), "B02", "V1", at(20, 23, 59, 30), 0});
        // A cancelled sale takes nothing.
        addLine({"P1", "PU", "A1", "R", 5, 30, at(1, 9, 0), "B08", "V1", at(6, 0, 0), 15});
        // The empty values only fill the places before the cancel mark. Were this sale counted,
        // B08 would be down to 0 and drop out like B04; as it is, 5 x 15 = 75 stays.
        addLine({"S2", "SA", "A1", "I", 5, 75, at(2, 9, 0), "B08", {}, {}, 0, "Y"});
        // Bought from two vendors, partly sold.
        addLine({"P1", "PU", "B2", "R", 6, 36, at(1, 9, 0), "B03", "V1", at(12, 0, 0), 10});
        // With the sale below, B03 comes to 6 + 4 - 5 = 5, listed once under V2 at 12, which makes
        // 60.
        addLine({"P2", "PU", "B2", "R", 4, 28, at(1, 9, 0), "B03", "V2", at(12, 0, 0), 12});
        addLine({"S3", "SA", "B2", "I", 5, 60, at(2, 9, 0), "B03"});
        // Sold out, after the range, before it.
        addLine({"P2", "PU", "B2", "R", 3, 21, at(1, 9, 0), "B04", "V2", at(12, 0, 0), 12});
        addLine({"S4", "SA", "B2", "I", 3, 36, at(2, 9, 0), "B04"});
        // B05 expires at the first moment after the range and B06 in the last minute before it, so
        // each end of the range is held to the day.
        addLine({"P2", "PU", "B2", "R", 2, 14, at(1, 9, 0), "B05", "V2", at(21, 0, 0), 12});
        addLine({"P2", "PU", "B2", "R", 2, 14, at(1, 9, 0), "B06", "V2", at(4, 23, 59), 12});
        // Known from opening stock only: no vendor.
        addLine({"OP", "CO", "S1", "R", 8, 160, at(1, 9, 0), "B07", {}, at(15, 0, 0), 30});
    }
    ExpiredItemsRun run(ExpiredOrder order, double minRate = 0)
    {
        return runExpiredItems({day(5), day(20), minRate, order}, &conn());
    }
};

TEST_P(ExpiredItemsTest, VendorWiseRowsAndTotals)
{
    // The batches without a vendor come first, under a blank code. V1 adds up to 12 + 4 + 5 = 21
    // and 300 + 36 + 75 = 411.
    const ExpiredItemsRun r = run(ExpiredOrder::VendorWise);
    EXPECT_EQ(lines(r),
              QStringList({"B  S1 B07 8 30 R1 240", "T  Total  8 0  240", "B V1 A1 B01 12 25 R1 300",
                           "B V1 A1 B02 4 9 * 36", "B V1 A1 B08 5 15 R1 75", "T V1 Total  21 0  411",
                           "B V2 B2 B03 5 12 R1 60", "T V2 Total  5 0  60", "G    34 0  711"}));
    // The grand total is the sum of the group totals.
    double qty = 0, amt = 0;
    // The figures are whole numbers, so the sums can be compared exactly: 8 + 21 + 5 = 34 and 240
    // + 411 + 60 = 711.
    for (const ExpiredItemRow &row : r.rows)
        if (row.kind == ExpiredRowKind::SubTotal) qty += row.quantity, amt += row.amount;
    EXPECT_EQ(r.rows.back().quantity, qty);
    EXPECT_EQ(r.rows.back().amount, amt);
    EXPECT_EQ(r.rows.back().vendorName, QStringLiteral("GRAND TOTAL"));
}

TEST_P(ExpiredItemsTest, GroupWiseRowsAndTotals)
{
    // The same batches fall into other groups: TAB takes both vendors' goods, 21 + 5 = 26 and 411
    // + 60 = 471, while the grand total stays at 34 and 711.
    const ExpiredItemsRun r = run(ExpiredOrder::GroupWise);
    EXPECT_EQ(lines(r),
              QStringList({"B SYR S1 B07 8 30 R1 240", "T SYR Total  8 0  240", "B TAB A1 B01 12 25 R1 300",
                           "B TAB A1 B02 4 9 * 36", "B TAB A1 B08 5 15 R1 75", "B TAB B2 B03 5 12 R1 60",
                           "T TAB Total  26 0  471", "G    34 0  711"}));
    EXPECT_EQ(r.rows.back().groupName, QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(r.rows[1].groupName, QStringLiteral("Syrups"));
}

TEST_P(ExpiredItemsTest, BatchDetails)
{
    const ExpiredItemsRun r = run(ExpiredOrder::VendorWise);
    // Total rows have no batch, so a search by batch meets only batch rows. The row is returned as
    // a copy, a blank one when the batch is not listed.
    const auto find = [&](const QString &batch) {
        for (const ExpiredItemRow &row : r.rows)
            if (row.batch == batch) return row;
        return ExpiredItemRow{};
    };
    const ExpiredItemRow b01 = find("B01");
    EXPECT_EQ(b01.vendorName, QStringLiteral("Alpha Pharma"));
    EXPECT_EQ(b01.vendorBillNo, QStringLiteral("INV-7"));
    EXPECT_EQ(b01.ourBillNo, QStringLiteral("P1"));
    // The stock lines expire on the 5th, but the row carries the first of that month, as expiry is
    // shown by month.
    EXPECT_EQ(b01.expiry, QDate(2024, 4, 1));
    EXPECT_FALSE(b01.diffVendor); // the opening row names no vendor
    const ExpiredItemRow b03 = find("B03");
    EXPECT_TRUE(b03.diffVendor);
    EXPECT_EQ(b03.vendorCode, QStringLiteral("V2"));
    EXPECT_EQ(find("B07").vendorName, QString());
}

TEST_P(ExpiredItemsTest, MinimumRateIsInclusiveAndNothingFoundIsEmpty)
{
    QStringList batches;
    // B01 stands exactly at 25 and stays; B08 at 15, B03 at 12 and B02 at 9 go.
    for (const ExpiredItemRow &row : run(ExpiredOrder::VendorWise, 25).rows)
        if (row.kind == ExpiredRowKind::Batch) batches << row.batch;
    EXPECT_EQ(batches, QStringList({"B07", "B01"}));
    // No batch of SetUp expires from the 22nd to the 30th, and then not even a grand total row is
    // made.
    EXPECT_TRUE(runExpiredItems({day(22), day(30), 0, ExpiredOrder::VendorWise}, &conn()).rows.empty());
}

// A rate on a half paisa is valued half away from zero on the figure as stored (1.005 gives 1.01), not on
// the binary value just below it.
TEST_P(ExpiredItemsTest, HalfPaisaRateRoundsAwayFromZero)
{
    // The plain product is 100 x 1.005 = 100.5; the 101 expected is 100 x 1.01. The rate column
    // still shows 1.005.
    addLine({"P1", "PU", "A1", "R", 100, 100, at(1, 9, 0), "B09", "V1", at(25, 0, 0), 1.005});
    const ExpiredItemsRun r = runExpiredItems({day(22), day(30), 0, ExpiredOrder::VendorWise}, &conn());
    EXPECT_EQ(lines(r),
              QStringList({"B V1 A1 B09 100 1.005 R1 101", "T V1 Total  100 0  101", "G    100 0  101"}));
}

TEST_P(ExpiredItemsTest, PrintVendorWise)
{
    ExpiredItemsPrint p;
    // The minimum of 10.5 is there for the third heading, which must show it with two decimals.
    // The 30th is the date of printing, apart from the range.
    ASSERT_TRUE(buildExpiredItemsPrint(run(ExpiredOrder::VendorWise, 10.5), kExpiredWidths, day(30), p).done);
    const ReportRequest &q = p.request;
    EXPECT_EQ(q.headings[0], QStringLiteral("Expired Items Report  Generated On date 30/Apr/2024"));
    EXPECT_EQ(q.headings[1],
              QStringLiteral("Items that Expire between 05/Apr/2024 And 20/Apr/2024 are included"));
    EXPECT_EQ(q.headings[2], QStringLiteral("Items with MRP Greater than 10.50 are included"));
    EXPECT_EQ(q.footers[0], QStringLiteral("* : Signifys that Rate is picked from Item Master"));
    EXPECT_EQ(q.grpCap, QStringLiteral("{[.vendorname]|r_trim}({[.vendorcode]|r_trim})"));
    QStringList captions;
    for (const auto &c : q.columns)
        captions << c.caption;
    // The vendor has no column here because the group caption above names it; the group-wise print
    // has the column and no caption.
    EXPECT_EQ(captions, QStringList({"Item Code", "Item Name", "Batch No.", "Expiry Date", "Rate",
                                     "Balance Qty", "Amount", "Rate Status", "Vendor Bill No.", "Our SNo."}));
    Recordset rs = p.rows;
    rs.find(QStringLiteral("batch = 'B03'"));
    // B03 came from two vendors, and the name printed for it has two stars in front.
    EXPECT_EQ(rs.text(QStringLiteral("VendorName")), QStringLiteral("**Beta Drugs"));
    EXPECT_EQ(rs.text(QStringLiteral("expdt")), QStringLiteral("Apr/2024"));
}

TEST_P(ExpiredItemsTest, PrintGroupWiseKeepsLongNamesWhole)
{
    ExpiredWidths w = kExpiredWidths;
    w[7] = 0; // no rate status: no footnote either
    ExpiredItemsPrint p;
    ASSERT_TRUE(buildExpiredItemsPrint(run(ExpiredOrder::GroupWise), w, day(30), p).done);
    // With a minimum rate of 0 the heading's place is kept but left blank, and so is the
    // footnote's.
    EXPECT_TRUE(p.request.headings[2].isEmpty());
    EXPECT_TRUE(p.request.footers[0].isEmpty());
    EXPECT_TRUE(p.request.grpCap.isEmpty());
    QStringList captions;
    for (const auto &c : p.request.columns)
        captions << c.caption;
    EXPECT_TRUE(captions.contains(QStringLiteral("Vendor Name")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Rate Status")));
    EXPECT_TRUE(renderHtml(p.request).contains(kLongName));
    EXPECT_TRUE(renderText(p.request).contains(QStringLiteral("Cough syrup")));
}

TEST_P(ExpiredItemsTest, PrintOfNothingSaysSo)
{
    ExpiredItemsPrint p;
    // A run without rows is refused with a notice instead of giving an empty page. The space at
    // the end of the text is part of it.
    const Outcome none = buildExpiredItemsPrint({}, kExpiredWidths, day(30), p);
    EXPECT_FALSE(none.done);
    EXPECT_EQ(noticeTexts(none),
              QStringList{QStringLiteral("Report Failed ! make sure that data Grid is Not blank ")});
}

DRAV_DB_TEST_KINDS(ExpiredItemsTest);
