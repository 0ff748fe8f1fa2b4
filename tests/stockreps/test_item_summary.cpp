#include "StockRepsFixture.h"

#include "reports/stock/ItemSummary.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

// A1 (two batches) and B2 in "Tablets", F6 in "Syrups", and ZZ with rows but no item master; the range is
// 10 to 12 April.
class ItemSummaryTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9);
        addItem("B2", "Brufen", "G1", 6, 7, 0);
        addItem("F6", "Fever syrup", "G2", 14, 18, 0);
        conn().execute("UPDATE item SET taxp = 5 WHERE code = 'A1'");
        addLine({.billNo = "P1",
                 .tc = "PU",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 10,
                 .date = at(5, 9, 0),
                 .batch = "X1",
                 .rate = 8});
        addLine({.billNo = "P2",
                 .tc = "PU",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 5,
                 .date = at(10, 0, 0),
                 .batch = "X2",
                 .rate = 9});
        addLine({.billNo = "S1",
                 .tc = "SA",
                 .icode = "A1",
                 .ri = "I",
                 .qty = 3,
                 .date = at(11, 9, 0),
                 .batch = "X1",
                 .rate = 12});
        addLine({.billNo = "P3",
                 .tc = "PU",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 1,
                 .date = at(12, 23, 59, 30),
                 .batch = "X1",
                 .rate = 8.5});
        addLine({.billNo = "P4",
                 .tc = "PU",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 7,
                 .date = at(12, 10, 0),
                 .cancel = "Y",
                 .batch = "X2",
                 .rate = 99});
        addLine({.billNo = "P5", .tc = "PU", .icode = "B2", .ri = "R", .qty = 4, .date = at(11, 9, 0)});
        addLine({.billNo = "P6", .tc = "PU", .icode = "F6", .ri = "R", .qty = 3, .date = at(5, 9, 0)});
        addLine({.billNo = "P7", .tc = "PU", .icode = "ZZ", .ri = "R", .qty = 2, .date = at(10, 9, 0)});
        addLine({.billNo = "P8",
                 .tc = "PU",
                 .icode = "A1",
                 .ri = "R",
                 .qty = 50,
                 .date = at(13, 0, 0),
                 .batch = "X1"});
    }
    ItemSummaryOptions options(SummaryLayout layout) const
    {
        return {.from = day(10), .to = day(12), .layout = layout};
    }
    static QStringList keys(const QList<ItemSummaryRow> &rows)
    {
        QStringList out;
        for (const ItemSummaryRow &r : rows)
            out << (r.kind == SummaryRowKind::GrandTotal
                        ? r.line.name
                        : r.line.group + "/" + r.line.code + "/" + r.line.batch);
        return out;
    }
};

// Each layout lists its rows in the same order on both kinds, no group and no batch first, and each total
// row sums the detail rows it closes; the grand total sums the detail rows once.
TEST_P(ItemSummaryTest, LayoutsOrderRowsAndTotalTheDetails)
{
    const struct {
        SummaryLayout layout;
        QStringList keys;
    } cases[] = {
        {SummaryLayout::Items,
         {"/ZZ/", "/Total/", "G1/A1/", "G1/B2/", "G1/Total/", "G2/F6/", "G2/Total/", "GRAND TOTAL"}},
        {SummaryLayout::Batches,
         {"/ZZ/", "/ZZ/Sub Total", "/Total/", "G1/A1/X1", "G1/A1/X2", "G1/A1/Sub Total", "G1/B2/",
          "G1/B2/Sub Total", "G1/Total/", "G2/F6/", "G2/F6/Sub Total", "G2/Total/", "GRAND TOTAL"}},
        {SummaryLayout::Groups, {"//", "G1/G1/", "G2/G2/", "GRAND TOTAL"}},
    };
    for (const auto &c : cases) {
        const ItemSummaryOptions o = options(c.layout);
        const QList<ItemSummaryRow> rows = itemSummaryRows(runItemSummary(o, &conn()), o);
        SCOPED_TRACE(int(c.layout));
        EXPECT_EQ(keys(rows), c.keys);
        SummaryQty details, closed;
        for (const ItemSummaryRow &r : rows) {
            const SummaryQty &q = r.line.qty;
            EXPECT_DOUBLE_EQ(q.closing, q.opening + q.received - q.issued);
            if (r.kind == SummaryRowKind::Detail) {
                details += q;
                closed += q;
            }
            if (r.kind == SummaryRowKind::GroupTotal) {
                EXPECT_DOUBLE_EQ(q.closing, closed.closing);
                closed = {};
            }
        }
        const ItemSummaryRow &grand = rows.last();
        EXPECT_DOUBLE_EQ(grand.line.qty.opening, details.opening);
        EXPECT_DOUBLE_EQ(grand.line.qty.received, details.received);
        EXPECT_DOUBLE_EQ(grand.line.qty.issued, details.issued);
        EXPECT_DOUBLE_EQ(grand.line.qty.closing, 13 + 4 + 3 + 2);
    }
}

// A group code compares as the database compares it, in any case and without its trailing blanks: the
// items of "G1" and "g1 " stand under one group with one Total row, in code order, on both kinds.
TEST_P(ItemSummaryTest, AGroupCodeSpelledTwoWaysIsOneGroup)
{
    addItem("D4", "Digene", "g1 ", 5, 6, 0);
    addItem("C3", "Crocin", "g1", 5, 6, 0);
    addLine({.billNo = "P9", .tc = "PU", .icode = "D4", .ri = "R", .qty = 2, .date = at(11, 9, 0)});
    addLine({.billNo = "P9", .tc = "PU", .icode = "C3", .ri = "R", .qty = 1, .date = at(11, 9, 0)});
    const struct {
        SummaryLayout layout;
        QStringList keys;
    } cases[] = {
        {SummaryLayout::Items,
         {"/ZZ/", "/Total/", "G1/A1/", "G1/B2/", "G1/C3/", "G1/D4/", "G1/Total/", "G2/F6/", "G2/Total/",
          "GRAND TOTAL"}},
        {SummaryLayout::Groups, {"//", "G1/G1/", "G2/G2/", "GRAND TOTAL"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.layout));
        const ItemSummaryOptions o = options(c.layout);
        const QList<ItemSummaryRow> rows = itemSummaryRows(runItemSummary(o, &conn()), o);
        EXPECT_EQ(keys(rows), c.keys);
        for (const ItemSummaryRow &r : rows)
            if ((r.line.code == "Total" && r.line.group == "G1") || r.line.code == "G1") {
                EXPECT_DOUBLE_EQ(r.line.qty.closing, 13 + 4 + 2 + 1);
            }
    }
}

TEST_P(ItemSummaryTest, QuantitiesCountRowsByTheStockRule)
{
    const QList<ItemSummaryLine> lines = runItemSummary(options(SummaryLayout::Batches), &conn());
    const auto find = [&](const QString &code, const QString &batch) {
        for (const ItemSummaryLine &l : lines)
            if (l.code == code && l.batch == batch) return l;
        return ItemSummaryLine{};
    };
    const ItemSummaryLine x1 = find("A1", "X1"), x2 = find("A1", "X2");
    EXPECT_DOUBLE_EQ(x1.qty.opening, 10);
    EXPECT_DOUBLE_EQ(x1.qty.received, 1); // 23:59:30 of the last day is in, 00:00 after it is not
    EXPECT_DOUBLE_EQ(x1.qty.issued, 3);
    EXPECT_DOUBLE_EQ(x2.qty.received, 5); // 00:00 of the first day is received, the cancelled row is not
    // The latest live purchase of the batch by date and bill, on both kinds.
    EXPECT_DOUBLE_EQ(x1.lastPurchaseRate, 8.5);
    EXPECT_DOUBLE_EQ(x2.lastPurchaseRate, 9);
    EXPECT_EQ(find("ZZ", "").name, "");
    EXPECT_EQ(find("A1", "X1").name, "Aspirin");
}

TEST_P(ItemSummaryTest, AffectedOnlyLeavesOutItemsThatDidNotMove)
{
    ItemSummaryOptions o = options(SummaryLayout::Items);
    o.affectedOnly = true;
    QStringList codes;
    for (const ItemSummaryLine &l : runItemSummary(o, &conn()))
        codes << l.code;
    EXPECT_EQ(codes, (QStringList{"ZZ", "A1", "B2"}));
    o.secondUnit = true; // nothing moved in the second unit
    EXPECT_TRUE(runItemSummary(o, &conn()).isEmpty());
    o.group = "G1";
    o.secondUnit = false;
    o.fromItem = "B";
    codes.clear();
    for (const ItemSummaryLine &l : runItemSummary(o, &conn()))
        codes << l.code;
    EXPECT_EQ(codes, (QStringList{"B2"}));
}

// Each method values the four quantities at rate × (100 + tax) / 100 from the item master.
TEST_P(ItemSummaryTest, ValuationByEachMethod)
{
    const struct {
        QString caption;
        double rate;
        bool valued;
    } cases[] = {
        {"None", 0, false},
        {"Purchase Rate in Master", 8, true},
        {" purchase rate + tax % as in master ", 8.4, true},
        {"Sale Rate in Master", 10, true},
        {"Sale Rate + Tax % as in Master", 10.5, true},
        {"Valuation Rate as specified in Master", 9, true},
        {"Cost", 0, true}, // a typed text that names no method values at 0
    };
    for (const auto &c : cases) {
        ItemSummaryOptions o = options(SummaryLayout::Items);
        o.valuation = summaryValuationOf(c.caption);
        const QList<ItemSummaryRow> rows = itemSummaryRows(runItemSummary(o, &conn()), o);
        SCOPED_TRACE(c.caption.toStdString());
        const ItemSummaryRow &a1 = rows.at(2);
        ASSERT_EQ(a1.line.code, "A1");
        EXPECT_EQ(a1.valued, c.valued);
        EXPECT_DOUBLE_EQ(a1.effectiveRate, c.rate);
        EXPECT_DOUBLE_EQ(a1.value.opening, 10 * c.rate);
        EXPECT_DOUBLE_EQ(a1.value.closing, 13 * c.rate);
        double closing = 0;
        for (const ItemSummaryRow &r : rows)
            if (r.kind == SummaryRowKind::Detail)
                closing += r.line.qty.closing * summaryEffectiveRate(r.line, o.valuation);
        EXPECT_DOUBLE_EQ(rows.last().value.closing, closing);
    }
    // Group rows are never valued.
    ItemSummaryOptions g = options(SummaryLayout::Groups);
    g.valuation = SummaryValuation::SaleRate;
    for (const ItemSummaryRow &r : itemSummaryRows(runItemSummary(g, &conn()), g))
        EXPECT_FALSE(r.valued);
}

// The valued item layout's columns as printed, in their order.
TEST_P(ItemSummaryTest, TheValuedItemPrintNamesItsColumns)
{
    ItemSummaryOptions o = options(SummaryLayout::Items);
    o.valuation = SummaryValuation::SaleRate;
    const StockPrint p = itemSummaryReport(itemSummaryRows(runItemSummary(o, &conn()), o), o);
    QStringList captions;
    for (const ReportColumn &c : p.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"Sno", " ", "Code", "Name", "Opening Balance", "Opening Valuation",
                                     "Received", "Receive Valuation", "Issued", "Issue Valuation",
                                     "Closing Balance", "Closing Valuation", "Rate for Valuation"}));
}

// The batch layout prints each batch's last purchase rate, expiry and MRP, a width box of 0 leaving its
// column out; the item layout has none of them.
TEST_P(ItemSummaryTest, BatchPrintCarriesTheBatchColumns)
{
    const ItemSummaryOptions o = options(SummaryLayout::Batches);
    const QList<ItemSummaryRow> rows = itemSummaryRows(runItemSummary(o, &conn()), o);
    const auto captions = [](const StockPrint &p) {
        QStringList out;
        for (const ReportColumn &c : p.columns)
            out << c.caption;
        return out;
    };
    StockPrint p = itemSummaryReport(rows, o, {{"lenMRP", "0"}});
    EXPECT_TRUE(captions(p).contains("Last Purchase Rate"));
    EXPECT_TRUE(captions(p).contains("Expiry Date"));
    EXPECT_FALSE(captions(p).contains("MRP"));
    bool found = false;
    for (p.rows.moveFirst(); !p.rows.eof(); p.rows.moveNext())
        if (p.rows.text("code") == "A1" && p.rows.text("batch") == "X1") {
            found = true;
            EXPECT_DOUBLE_EQ(p.rows.number("lastpurate"), 8.5);
        }
    EXPECT_TRUE(found);
    const ItemSummaryOptions items = options(SummaryLayout::Items);
    EXPECT_FALSE(captions(itemSummaryReport(itemSummaryRows(runItemSummary(items, &conn()), items), items))
                     .contains("Expiry Date"));
}

// The batch print groups the batches under their item, named with its code in brackets; "Show the item Wise
// Print Out" gives one flat list with the item's code and name on every row instead.
TEST_P(ItemSummaryTest, BatchPrintGroupsByItemUnlessItemWise)
{
    ItemSummaryOptions o = options(SummaryLayout::Batches);
    const QList<ItemSummaryRow> rows = itemSummaryRows(runItemSummary(o, &conn()), o);
    StockPrint grouped = itemSummaryReport(rows, o);
    EXPECT_NE(grouped.columns.first().caption, "Code");
    EXPECT_EQ(grouped.columns.last().grpfl, "secondGrpItem");
    EXPECT_EQ(grouped.grpCap, "{[.secondGrpItem]|r_trim}");
    grouped.rows.moveFirst();
    EXPECT_EQ(grouped.rows.text("secondGrpItem"),
              grouped.rows.text("name").trimmed() + "(" + grouped.rows.text("code").trimmed() + ")");
    o.itemWisePrint = true;
    const StockPrint flat = itemSummaryReport(rows, o);
    QStringList captions;
    for (const ReportColumn &c : flat.columns) {
        captions << c.caption;
        EXPECT_TRUE(c.grpfl.isEmpty()) << c.caption.toStdString();
    }
    EXPECT_TRUE(captions.contains("Code"));
    EXPECT_TRUE(captions.contains("Name"));
    EXPECT_TRUE(flat.grpCap.isEmpty());
}

// The print's own lines follow the options; a valued print marks the items without a rate with "*" and
// says so in its first footer line.
TEST_P(ItemSummaryTest, PrintLinesFollowTheOptions)
{
    rows::client("SUPP").name("Supplier One").insert(conn());
    ItemSummaryOptions o = options(SummaryLayout::Items);
    StockPrint p = itemSummaryReport(itemSummaryRows(runItemSummary(o, &conn()), o), o);
    EXPECT_EQ(p.headings[2], "");
    EXPECT_EQ(p.headings[6], "From Date 10/Apr/2024 To Date :12/Apr/2024");
    EXPECT_EQ(p.headings[7], "From Item  To Item:");
    EXPECT_EQ(p.headings[9], "");
    EXPECT_EQ(p.footers[0], "");

    o = options(SummaryLayout::Batches);
    o.valuation = SummaryValuation::ValuationRate; // only A1 has a valuation rate (orate 9)
    o.ledger = "SUPP";
    p = itemSummaryReport(itemSummaryRows(runItemSummary(o, &conn()), o), o);
    EXPECT_EQ(p.headings[2], "Batch wise Item Details");
    EXPECT_EQ(p.headings[9], " with Valuation Valuation Rate as specified in Master");
    EXPECT_EQ(p.headings[11], "with ledger Supplier One");
    EXPECT_EQ(p.footers[0], "Items marked with * doesnot have their valuation rates");
    QStringList marked;
    for (p.rows.moveFirst(); !p.rows.eof(); p.rows.moveNext())
        if (p.rows.text("markst") == "*") marked << p.rows.text("code");
    EXPECT_FALSE(marked.contains("A1"));
    EXPECT_TRUE(marked.contains("B2"));
}

DRAV_DB_TEST_KINDS(ItemSummaryTest);
