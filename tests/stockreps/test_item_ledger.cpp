#include "StockRepsFixture.h"

#include "core/AppState.h"
#include "core/formstate/ReportColumns.h"
#include "reports/stock/ItemLedger.h"
#include "reports/stock/ItemSummary.h"
#include "reports/stock/StockRegister.h"
#include "stock/StockAsOn.h"
#include "support/Rows.h"

#include <numeric>

using namespace drav;
using namespace drav::test;

// Item A1 around a range of 10 to 12 April: rows just before and at its edges, every direction, a cancelled
// row, a row kept out of the stock in hand, a fractional and a negative quantity.
class ItemLedgerTest : public StockRepsTest {
protected:
    void SetUp() override
    {
        StockRepsTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9);
        rows::client("SUPP").name("Supplier One").insert(conn());
        rows::client("CASH").name("Cash Sale").insert(conn());
        addLine({"P0", "PU", "A1", "R", 10, at(9, 23, 59, 30)});
        addLine({"P1", "PU", "A1", "R", 5, at(10, 0, 0)});
        addLine({"S1", "SA", "A1", "I", 2.5, at(10, 9, 0), "CASH"});
        addLine({"T1", "ST", "A1", "S", 1, at(11, 9, 0), "CASH"});
        addLine({"X1", "SA", "A1", "X", 7, at(11, 9, 0), "CASH"});
        addLine({"O1", "CG", "A1", "O", 6, at(11, 9, 0)});
        addLine({"S2", "SA", "A1", "I", 100, at(11, 10, 0), "CASH", "Y"});
        addLine({"P2", "PU", "A1", "R", 50, at(11, 11, 0), "SUPP", {}, true});
        addLine({"P3", "PU", "A1", "R", 0.125, at(11, 12, 0)});
        addLine({"P4", "PU", "A1", "R", -1, at(12, 8, 0)});
        addLine({"S3", "SA", "A1", "I", 1, at(12, 23, 59, 30), "CASH"});
        addLine({"S4", "SA", "A1", "I", 3, at(13, 0, 0), "CASH"});
    }
    double stockBefore(const QDate &d, const QString &ledger = {})
    {
        return getStockAsOn(
                   {.icode = "A1", .asOn = QDateTime(d, QTime(0, 0)), .dayBefore = true, .ledger = ledger},
                   &conn())
            .qty;
    }
};

// Whatever limits the lines, the closing balance is the opening plus the lines and the stock after the last
// day by the one stock rule; the running balance ends at the closing one.
TEST_P(ItemLedgerTest, ClosingIsOpeningPlusLinesAndTheStockAfterTheLastDay)
{
    const struct {
        const char *name;
        QString ledger;
        QStringList tcs;
        double opening;
        int lines;
    } cases[] = {
        {"every row", {}, {}, 10, 6},
        {"one account", "CASH", {}, 0, 3},
        {"purchases only", {}, {"PU"}, 10, 3},
        {"two codes", {}, {"PU", "ST"}, 10, 4},
    };
    for (const auto &c : cases) {
        const ItemLedger l = loadItemLedger(
            {.icode = "A1", .from = day(10), .to = day(12), .ledger = c.ledger, .tcs = c.tcs}, &conn());
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(l.opening, c.opening);
        ASSERT_EQ(l.lines.size(), c.lines);
        double sum = l.opening;
        for (const ItemLedgerLine &x : l.lines) {
            sum += x.received - x.issued;
            EXPECT_DOUBLE_EQ(x.balance, sum);
        }
        EXPECT_DOUBLE_EQ(l.closing, sum);
        if (c.tcs.isEmpty()) {
            EXPECT_DOUBLE_EQ(l.closing, stockBefore(day(13), c.ledger));
        }
    }
    const ItemLedger all = loadItemLedger({.icode = "A1", .from = day(10), .to = day(12)}, &conn());
    EXPECT_DOUBLE_EQ(all.closing, 10 + 5 - 2.5 + 1 + 0.125 - 1 - 1);
    EXPECT_EQ(all.lines.first().billNo, "P1");      // 00:00 of the first day is a line
    EXPECT_EQ(all.lines.last().billNo, "S3");       // 23:59:30 of the last day too
    EXPECT_DOUBLE_EQ(all.lines.at(4).received, -1); // a negative receipt stays on its side
    EXPECT_DOUBLE_EQ(all.lines.at(4).issued, 0);
}

// Within a moment lines follow the code's place in tcmas, then code and bill number; on one bill S, R, I.
// Moments keep their order: the earlier and the later line stay where their times put them.
TEST_P(ItemLedgerTest, LinesOfADayFollowTheCodesPlaceThenSBeforeRBeforeI)
{
    addItem("Z9", "Zinc", "G1", 1, 1, 1);
    addTc("PU", "Purchase", 2);
    addTc("SA", "Sale", 1);
    addTc("CS", "Challan Sale", 3);
    addLine({"B7", "PU", "Z9", "I", 1, at(15, 9, 0)});
    addLine({"B7", "PU", "Z9", "R", 2, at(15, 9, 0)});
    addLine({"B7", "PU", "Z9", "S", 3, at(15, 9, 0)});
    addLine({"B2", "SA", "Z9", "I", 1, at(15, 9, 0)});
    addLine({"B1", "CS", "Z9", "I", 1, at(15, 9, 0)});
    addLine({"B1", "SA", "Z9", "I", 1, at(15, 9, 0)});
    addLine({"B0", "SA", "Z9", "R", 1, at(15, 10, 0)});
    addLine({"B9", "CS", "Z9", "R", 1, at(15, 8, 0)});
    addBill("B7", "PU", "INV-77", "Ravi Agencies");
    const ItemLedger l = loadItemLedger({.icode = "Z9", .from = day(15), .to = day(15)}, &conn());
    QStringList order;
    for (const ItemLedgerLine &x : l.lines)
        order << x.tc + ":" + x.billNo + ":" + x.ri;
    EXPECT_EQ(order, (QStringList{"CS:B9:R", "SA:B1:I", "SA:B2:I", "PU:B7:S", "PU:B7:R", "PU:B7:I", "CS:B1:I",
                                  "SA:B0:R"}));
    EXPECT_EQ(l.lines.at(3).partyBillNo, "INV-77");
    EXPECT_EQ(l.lines.at(3).account, "Supplier One(Ravi Agencies)");
    EXPECT_EQ(l.lines.at(1).partyBillNo, "B1"); // no party number: the own one
    const auto codes = itemLedgerCodes("Z9", &conn());
    ASSERT_EQ(codes.size(), 3);
    EXPECT_EQ(codes.at(0), (QPair<QString, QString>{"SA", "Sale"}));
}

TEST_P(ItemLedgerTest, SecondQuantityCountsWhenAsked)
{
    addItem("Q2", "Quinine", "G1", 1, 1, 1);
    addLine(
        {.billNo = "P1", .tc = "PU", .icode = "Q2", .ri = "R", .qty = 1, .date = at(9, 9, 0), .qty2 = 10});
    addLine(
        {.billNo = "S1", .tc = "SA", .icode = "Q2", .ri = "I", .qty = 1, .date = at(10, 9, 0), .qty2 = 4});
    const ItemLedger l =
        loadItemLedger({.icode = "Q2", .from = day(10), .to = day(10), .inQty2 = true}, &conn());
    EXPECT_DOUBLE_EQ(l.opening, 10);
    EXPECT_DOUBLE_EQ(l.closing, 6);
}

// The print: an opening row, then one row per line; widths are capped at 50, a blank box drops its column.
TEST_P(ItemLedgerTest, PrintHasTheOpeningRowAndCappedWidths)
{
    const ItemLedger l =
        loadItemLedger({.icode = "A1", .from = day(10), .to = day(12), .ledger = "CASH"}, &conn());
    StockPrint p = itemLedgerReport(l, "Cash Sale",
                                    {{"zqldate", "11"},
                                     {"zqlbillno", ""},
                                     {"zqlname", "60"},
                                     {"zqlreceive", "10"},
                                     {"zqlissue", "10"},
                                     {"zqlbalance", "15"}});
    QStringList captions;
    QList<double> widths;
    for (const ReportColumn &c : p.columns) {
        captions << c.caption;
        widths << c.length;
    }
    EXPECT_EQ(captions, (QStringList{"SNo", "Date", "Name", "Receive", "Issue", "Balance"}));
    EXPECT_EQ(widths, (QList<double>{4, 11, 50, 10, 10, 15}));
    ASSERT_EQ(p.rows.recordCount(), 1 + l.lines.size());
    p.rows.moveFirst();
    EXPECT_EQ(p.rows.text("name"), "OPENING BALANCE");
    p.rows.moveNext();
    EXPECT_EQ(p.rows.text("name"), "Cash Sale\r\n");
    EXPECT_DOUBLE_EQ(p.rows.value("issue").toDouble(), 2.5);
    EXPECT_EQ(p.headings[0], "  Stock Ledger Report For Aspirin From   10/Apr/2024 To12/Apr/2024");
    EXPECT_EQ(p.headings[1], "");
    EXPECT_EQ(p.headings[2], "For Ledger Cash Sale");
}

// A ledger longer than a 16-bit count prints every line.
TEST_P(ItemLedgerTest, LongLedgerPrintsEveryLine)
{
    addLine({"L", "PU", "A1", "R", 1, at(20, 10, 0)});
    plantStock([&] {
        conn().execute("INSERT INTO billtr (billno, tc, icode, acode, \"date\", qty, rate, amt, ri) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32999) "
                       "SELECT b.billno, b.tc, b.icode, b.acode, b.\"date\", b.qty, b.rate, b.amt, b.ri "
                       "FROM billtr b, n WHERE b.billno = 'L'");
    });
    const ItemLedger l = loadItemLedger({.icode = "A1", .from = day(20), .to = day(20)}, &conn());
    ASSERT_EQ(l.lines.size(), 33000);
    StockPrint p = itemLedgerReport(l, {}, {{"zqldate", "11"}, {"zqlbalance", "15"}});
    EXPECT_EQ(p.rows.recordCount(), 33001);
    p.rows.moveLast();
    EXPECT_DOUBLE_EQ(p.rows.value("sno").toDouble(), 33001);
    EXPECT_DOUBLE_EQ(p.rows.value("balance").toDouble(), l.opening + 33000);
}

// The stock register of marked items: per item, in code order and once however often marked, an opening line
// with the stock at the end of the day before the period (dated with the item's first row), the rows that
// move stock with their bill numbers, and a closing line at the stock in hand after the last day; an item
// that did not move is left out, and a width of 0 leaves its column out.
TEST_P(ItemLedgerTest, StockRegisterClosesAtTheStockInHand)
{
    addItem("B2", "Brufen", "G1", 6, 7, 0);
    conn().execute("UPDATE item SET unit = 'TAB' WHERE code = 'B2'");
    addLine({"P9", "PU", "B2", "R", 4, at(11, 9, 0)});
    addItem("C3", "Calpol", "G1", 1, 1, 0);
    StockPrint p = stockRegisterReport({.codes = {"B2", "A1", "B2", "C3"},
                                        .from = day(10),
                                        .to = day(12),
                                        .widths = {{"lentxtdate", "15"},
                                                   {"lentxtdesc", "25"},
                                                   {"lentxtreceive", "15"},
                                                   {"lentxtissue", "15"},
                                                   {"lentxtrbal", "0"}}},
                                       &conn());
    QStringList lines;
    for (p.rows.moveFirst(); !p.rows.eof(); p.rows.moveNext())
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(p.rows.text("itemdesc"), p.rows.text("descr"),
                          p.rows.date("bdate").toString("dd HH:mm"), p.rows.text("receive"),
                          p.rows.text("issue"), p.rows.text("rbal"));
    const QStringList expected{
        "A1(Aspirin) Opening Balance 10 00:00   10",
        "A1(Aspirin) P1 10 00:00 5  15",
        "A1(Aspirin) S1 10 09:00  2.5 12.5",
        "A1(Aspirin) T1 11 09:00 1  13.5",
        "A1(Aspirin) P3 11 12:00 0.125  13.625",
        "A1(Aspirin) P4 12 08:00  1 12.625",
        "A1(Aspirin) S3 12 23:59  1 11.625",
        "A1(Aspirin) Closing Balance    11.625",
        "B2(Brufen) Unit   TAB Opening Balance 11 09:00   0",
        "B2(Brufen) Unit   TAB P9 11 09:00 4  4",
        "B2(Brufen) Unit   TAB Closing Balance    4",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_DOUBLE_EQ(stockBefore(day(13)), 11.625);
    QStringList captions;
    for (const ReportColumn &c : p.columns)
        captions << c.caption;
    EXPECT_EQ(captions, QStringList({"Date", "Decription", "Receive", "Issue"}));
    EXPECT_TRUE(p.headings[11].startsWith(QString(26, ' ') + "STOCK REGISTER From : "))
        << p.headings[11].toStdString();
    EXPECT_TRUE(p.headings[11].endsWith(" To : 12/04/2024")) << p.headings[11].toStdString();
}

// The batch and second-quantity columns are read when the settings give them a caption; the lines, their
// order and balances are the same either way.
TEST_P(ItemLedgerTest, CaptionedColumnsAreReadWhenShown)
{
    addLine({"P5", "PU", "A1", "R", 2, at(12, 9, 0), "SUPP", {}, false, "BATCH7", 1, 24});
    const ItemLedger plain = loadItemLedger({.icode = "A1", .from = day(12), .to = day(12)}, &conn());
    app().tun.put({QStringLiteral("syiscodefl1"), {}, QStringLiteral("Batch")});
    app().tun.put({QStringLiteral("syimblfl2ca"), {}, QStringLiteral("Strips")});
    const ItemLedger shown = loadItemLedger({.icode = "A1", .from = day(12), .to = day(12)}, &conn());
    ASSERT_EQ(plain.lines.size(), 3);
    ASSERT_EQ(shown.lines.size(), 3);
    EXPECT_EQ(plain.lines.at(1).batchNo, "");
    EXPECT_EQ(shown.lines.at(1).batchNo, "BATCH7");
    EXPECT_DOUBLE_EQ(shown.lines.at(1).qty2, 24);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plain.lines.at(i).billNo, shown.lines.at(i).billNo);
        EXPECT_DOUBLE_EQ(plain.lines.at(i).balance, shown.lines.at(i).balance);
    }
}

DRAV_DB_TEST_KINDS(ItemLedgerTest);
