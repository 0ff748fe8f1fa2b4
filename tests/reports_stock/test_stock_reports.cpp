/*
 * Turns stock lines built in memory into quantity text, grid rows and printed reports, and checks
 * the results as the user would read them. The in-hand tests fill a StockInHandShown with lines or
 * group sums and hand it to the row builder or the print builder; the valuation print takes its
 * own result type. Options and column widths are changed between calls on the same object, so
 * later expectations in a test depend on the steps before them.
 */
#include "reports/stock/StockReports.h"

#include <gtest/gtest.h>

using namespace drav;

namespace {

// The rate is fixed at 2 and the value follows from the first quantity, so a line carries a value
// even when no valuation method is chosen. Only the exact code "G1" is named "Tablets": "g1 " gets
// "Syrups".
StockLine line(const QString &grp, const QString &code, double q1, double q2 = 0, double q3 = 0)
{
    StockLine l;
    l.grp = grp;
    l.grpName = grp == "G1" ? "Tablets" : "Syrups";
    l.icode = code;
    l.name = "Item " + code;
    l.qty1 = q1;
    l.qty2 = q2;
    l.qty3 = q3;
    l.rate = 2;
    l.value = q1 * 2;
    return l;
}

// Keeps the print order, so a comparison checks the position of each column as well as its
// presence.
QStringList captions(const StockPrint &p)
{
    QStringList out;
    for (const ReportColumn &c : p.columns)
        out << c.caption;
    return out;
}

// Widths are passed as text. Only the third quantity is at zero; the second quantity, group, rate
// and value have room, so the options and balances decide whether they print.
const WidthTexts kWidths{{"zqLenCode", "10"}, {"zqLenName", "20"}, {"zqLenQty1", "10"}, {"zqLenQty2", "10"},
                         {"zqLenQty3", "0"},  {"zqLenGrp", "12"},  {"zqrate", "8"},     {"zqval", "10"}};

} // namespace

TEST(StockQtyText, WholeNumbersAndFractions)
{
    struct Case {
        double value;
        int decimals;
        bool showZero;
        const char *text;
    };
    // With 0 decimals a whole number has no point and a fraction gets three places; any other
    // setting fixes the places. Zero is blank unless asked for.
    const Case cases[] = {
        {12, 0, false, "12"},        {2.5, 0, false, "2.500"},
        {2.5, 2, false, "2.50"},     {12, 2, false, "12.00"},
        {0, 0, false, ""},           {0, 0, true, "0"},
        {-3.25, 0, false, "-3.250"}, {1234.5, 1, false, "1,234.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stockQtyText(c.value, c.decimals, c.showZero), QString::fromLatin1(c.text)) << c.value;
}

TEST(StockInHandRows, EachUnitHasItsOwnWholeNumberTest)
{
    StockInHandShown s;
    // In code order no group totals are added, so one item makes two rows: itself and the Grand
    // Total.
    s.options.order = StockOrder::Code;
    s.lines = {line("G1", "A1", 3, 4, 1.5)};
    const QList<StockGridRow> rows = stockInHandRows(s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).cells[ColQty2], "4");
    EXPECT_EQ(rows.at(0).cells[ColQty3], "1.500"); // not cut to a whole number by the second unit's test
    EXPECT_EQ(rows.at(1).cells[ColCode], "Grand Total");
    EXPECT_EQ(rows.at(1).cells[ColStatus], "Y");
    EXPECT_TRUE(rows.at(1).cells[ColValue].isEmpty()); // no valuation method, no value
}

TEST(StockInHandRows, GroupRunsCloseWithTotals)
{
    StockInHandShown s;
    s.options.order = StockOrder::GroupName;
    s.options.method = StockRateMethod::PurchaseMaster;
    s.showReorder = true;
    // Differs from "G1" in case and by a trailing blank, yet must stay in the same run as A1.
    StockLine low = line("g1 ", "B2", -1);
    low.reorder = 5;
    s.lines = {line("G1", "A1", 2), low, line("G2", "C3", 4)};
    const QList<StockGridRow> rows = stockInHandRows(s);
    QStringList codes;
    for (const StockGridRow &r : rows)
        codes << r.cells[ColCode];
    EXPECT_EQ(codes, (QStringList{"A1", "B2", "Total", "C3", "Total", "Grand Total"}));
    EXPECT_EQ(rows.at(2).cells[ColGrpCode], "G1"); // the key as compared: trimmed, in capitals
    // 2 - 1 = 1, and in value 4 - 2 = 2.00; C3 adds 4 x 2 = 8 to reach the grand total of 10.00.
    EXPECT_EQ(rows.at(2).cells[ColQty1], "1");
    EXPECT_EQ(rows.at(2).cells[ColValue], "2.00");
    EXPECT_EQ(rows.at(5).cells[ColValue], "10.00");
    EXPECT_TRUE(rows.at(1).negative);
    EXPECT_TRUE(rows.at(1).belowReorder);
}

TEST(StockInHandPrint, ColumnsFollowOptionsAndWidths)
{
    StockInHandShown s;
    s.options.asOn = QDate(2024, 4, 10);
    s.options.order = StockOrder::Name;
    s.lines = {line("G1", "A1", 3), line("G2", "C3", 4)};
    StockPrint p = stockInHandReport(s, kWidths);
    // No second unit held: not printed; the third at width 0 is left out; the group last.
    EXPECT_EQ(captions(p), (QStringList{"Item Code", "Item Name", "Balance", "Group"}));
    EXPECT_TRUE(p.columns.at(0).grpfl.isEmpty());
    EXPECT_EQ(p.rows.recordCount(), 2);
    EXPECT_TRUE(p.headings[6].isEmpty());

    // A balance on one line is enough to bring in the second unit's column.
    s.lines[0].qty2 = 2;
    s.options.method = StockRateMethod::AveragePurchase;
    s.options.order = StockOrder::GroupCode;
    s.units.unitCaption2 = " Strip ";
    p = stockInHandReport(s, kWidths);
    EXPECT_EQ(captions(p),
              (QStringList{"Item Code", "Item Name", "Balance", "Rate", "Valuation", "Balance(Strip)"}));
    // In group order the first column carries the grouping field, and the separate Group column
    // goes.
    EXPECT_EQ(p.columns.at(0).grpfl, "GrpName");
    EXPECT_EQ(p.headings[6], "Valuation Based on 'Average Purchase Rate'");

    // The one group's report prints the second unit whatever the balances.
    s.kind = StockReportKind::OneGroup;
    s.lines[0].qty2 = 0;
    s.options.method = StockRateMethod::None;
    EXPECT_TRUE(captions(stockInHandReport(s, kWidths)).contains("Balance(Strip)"));
}

TEST(StockInHandPrint, GroupSummaryLeavesOutEmptyGroups)
{
    StockInHandShown s;
    s.kind = StockReportKind::GroupSummary;
    s.groups = {{"G1", "Tablets(G1)", 0.4, 0, 0}, {"G2", "Syrups(G2)", 0, 0, 0}};
    const StockPrint p =
        stockInHandReport(s, {{"zqGLenGrp", "10"}, {"zqGLenName", "20"}, {"zqGLenQty1", "8"}});
    ASSERT_EQ(p.rows.recordCount(), 1); // 0.4 is stock, not nothing
    EXPECT_EQ(captions(p), (QStringList{"Group Code", "Group Name", "Balance"}));
}

TEST(StockValuationPrint, MarkColumnAndFooter)
{
    StockValuationResult r;
    // The last field sets the mark: true on A1 becomes "*" in Rstatus.
    r.rows = {{"G1", "A1", "Aspirin", 2, 0, 8, 8, 16, true}, {"G1", "B2", "Brufen", 1, 5, 6, 5, 5, false}};
    WidthTexts w{{"zqcode", "10"}, {"zqName", "25"}, {"zqBalance", "12"},
                 {"zqRate", "10"}, {"zqAmt", "14"},  {"zqRst", "7"}};
    StockPrint p = stockValuationReport(r, QDate(2024, 4, 10), " last purchase", w);
    EXPECT_EQ(captions(p), (QStringList{"SNo", " ", "Code", "Name", "Balance", "Rate", "Valuation"}));
    EXPECT_EQ(p.headings[0], "  Stock Valuation as on 10/Apr/2024");
    EXPECT_EQ(p.headings[1], " Stock Valuation is based on LAST PURCHASE");
    p.rows.moveFirst();
    EXPECT_EQ(p.rows.text("Rstatus"), "*");
    // Only the mark's width changes, so its blank caption must be the one that disappears.
    w["zqRst"] = "0";
    p = stockValuationReport(r, QDate(2024, 4, 10), "Last Purchase", w);
    EXPECT_FALSE(captions(p).contains(" "));
    EXPECT_FALSE(p.footers[0].isEmpty()); // the footer stays
    EXPECT_EQ(p.columns.last().gtotal, "Y");
}
