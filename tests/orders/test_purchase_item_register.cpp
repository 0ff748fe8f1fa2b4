/*
 * The purchase register's row query and its full run up to the output are checked against bills
 * seeded in the test database. A bill's header amount belongs to the bill and not to its lines, so
 * the central rule is that the amount appears on one listed row per bill, whichever rows the
 * ranges leave. Output is caught by replacing the grid entry with a lambda, which must be put back
 * before the locals it refers to go out of scope. The range tests build on the first fixture and
 * add parties whose codes sort differently as text than by length.
 */
#include "OrdersFixture.h"

#include "core/db/Recordset.h"
#include "reports/engine/ReportRequest.h"
#include "reports/registers/PurchaseItemRegister.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using drav::test::noticeTexts;

namespace {

class PurchaseItemRegisterTest : public OrdersTest {
protected:
    // Header and line amounts differ on purpose: ramt is amt + 1 and each line is worth 2, so a
    // sum shows which column it was taken from.
    void bill(const char *billno, const char *tc, QDate date, double amt, int lines)
    {
        const QDateTime when(date, QTime(10, 0));
        test::rows::bill(QString::fromLatin1(billno), QString::fromLatin1(tc))
            .date(when)
            .amt(amt)
            .set("ramt", amt + 1)
            .acode("V1")
            .insert(conn());
        for (int i = 1; i <= lines; ++i)
            test::rows::billtr(QString::fromLatin1(billno), QString::fromLatin1(tc), "A1")
                .sno(i)
                .acode("V1")
                .qty(1)
                .rate(2)
                .amt(2)
                .date(when)
                .insert(conn());
    }
};

TEST_P(PurchaseItemRegisterTest, EachBillsAmountsCountOnce)
{
    // P1's three lines and P2's one make the four rows. Counted once per bill, samt gives 100 + 50
    // = 150 and ramt 101 + 51 = 152; repeated on each line, samt would come to 350.
    bill("P1", "PU", QDate(2026, 4, 3), 100, 3);
    bill("P2", "PU", QDate(2026, 4, 4), 50, 1);
    bill("S1", "SA", QDate(2026, 4, 4), 70, 2); // not a purchase
    bill("P3", "PU", QDate(2026, 5, 1), 30, 1); // after the period
    const PurchaseItemRegisterOptions options{.from = QDate(2026, 4, 1), .to = QDate(2026, 4, 30)};
    Recordset rs = purchaseItemRegisterRows(options);
    ASSERT_EQ(rs.recordCount(), 4);
    double purchase = 0;
    double invoice = 0;
    // Every row is added up, not just the first of a bill, so an amount carried twice shows in the
    // total.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        purchase += rs.value(QStringLiteral("samt")).toDouble();
        invoice += rs.value(QStringLiteral("ramt")).toDouble();
    }
    EXPECT_DOUBLE_EQ(purchase, 150);
    EXPECT_DOUBLE_EQ(invoice, 152);

    // The rows and columns reach the chosen output.
    QStringList captions;
    int rows = 0;
    ReportEntries entries;
    // The lambda stands in for the grid window. It walks req.rs itself, so the count is of rows
    // the output can really reach.
    entries.grid = [&](ReportRequest &req, LabelColl &) {
        for (const ReportColumn &c : req.columns)
            captions << c.caption;
        for (req.rs->moveFirst(); !req.rs->eof(); req.rs->moveNext())
            ++rows;
    };
    // Between here and the restoring call only EXPECT checks are used: a failing ASSERT would
    // return at once and leave the entry pointing at dead locals.
    const ReportEntries previous = setReportEntries(entries);
    PurchaseItemRegisterOptions shown = options;
    // Only this optional column is switched on, so the captions end with it and hold no rate or
    // invoice column.
    shown.showPurchaseAmount = true;
    EXPECT_TRUE(runPurchaseItemRegister(shown, int(ReportKind::Grid)).done);
    setReportEntries(previous);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(captions, (QStringList{"S.No", "Bill No", "Date", "Party Name", "Item Name", "Quantity", "",
                                     "Purchase Amount"}));
}

// The period has no bill although the table has one. The run reports done as false and hands its
// text back in the Outcome, spaces included.
TEST_P(PurchaseItemRegisterTest, AnEmptyPeriodSaysSo)
{
    bill("P1", "PU", QDate(2026, 4, 3), 100, 1);
    const Outcome none =
        runPurchaseItemRegister({.from = QDate(2026, 6, 1), .to = QDate(2026, 6, 30)}, int(ReportKind::Grid));
    EXPECT_FALSE(none.done);
    EXPECT_EQ(noticeTexts(none), QStringList{QStringLiteral(" Sorry!!!!  No Data Found ")});
}

// Parties A, AZZ, B and B1; bill P1 of party A has the items C1 and A1 (in that order of lines).
class PurchaseRangeTest : public PurchaseItemRegisterTest {
protected:
    // The base set-up comes first, since the vendors and bills are written to the database it
    // prepares.
    void SetUp() override
    {
        PurchaseItemRegisterTest::SetUp();
        for (const char *code : {"A", "AZZ", "B", "B1"})
            addVendor(QString::fromLatin1(code), QStringLiteral("Party ") + QString::fromLatin1(code));
        partyBill("P1", "A", 100, {"C1", "A1"});
        partyBill("P2", "AZZ", 50, {"B1"});
        partyBill("P3", "B", 30, {"A1"});
        partyBill("P4", "B1", 20, {"C1"});
    }
    void partyBill(const char *billno, const char *party, double amt, const QStringList &items)
    {
        const QDateTime when(QDate(2026, 4, 3), QTime(10, 0));
        test::rows::bill(QString::fromLatin1(billno), "PU")
            .date(when)
            .amt(amt)
            .set("ramt", amt)
            .acode(QString::fromLatin1(party))
            .insert(conn());
        int sno = 0;
        for (const QString &icode : items)
            test::rows::billtr(QString::fromLatin1(billno), "PU", icode)
                .sno(++sno)
                .acode(QString::fromLatin1(party))
                .qty(1)
                .rate(2)
                .amt(2)
                .date(when)
                .desc(QStringLiteral("Item ") + icode)
                .insert(conn());
    }
};

TEST_P(PurchaseRangeTest, RangesAreComparedAsTextAndEachBillCountsOnce)
{
    using A = PurchaseRegisterArrangement;
    // An empty string in a range field leaves that end open. The expected rows are in list order,
    // so sorting is checked along with filtering.
    struct Case {
        A arrangement;
        const char *partyFrom;
        const char *partyTo;
        const char *itemFrom;
        const char *itemTo;
        QStringList rows; // party/item in list order
        double billTotal;
    };
    // Worked totals: parties A to B give 100 + 50 + 30 = 180, as "B1" sorts after "B" and its 20
    // stays out. Items C1 to C1 give 100 + 20 = 120. There P1 is listed through its C1 row alone,
    // so the amount has to be placed after the range is applied, not on a fixed line of the bill.
    // The Date arrangement ignores both ranges, so "Z" everywhere still lists all five rows.
    const Case cases[] = {
        // B1 lies after B, AZZ before it.
        {A::Party, "A", "B", "", "", {"A/C1", "A/A1", "AZZ/B1", "B/A1"}, 180},
        // An empty end sets no upper bound, an empty start no lower one.
        {A::Party, "B", "", "", "", {"B/A1", "B1/C1"}, 50},
        {A::Party, "", "", "", "", {"A/C1", "A/A1", "AZZ/B1", "B/A1", "B1/C1"}, 200},
        // Item ranges are left alone where the arrangement has no item.
        {A::Party, "A", "A", "X", "Y", {"A/C1", "A/A1"}, 100},
        // By item: P1's amount goes on its A1 row, listed before its C1 row.
        {A::Item, "", "", "A1", "B1", {"A/A1", "B/A1", "AZZ/B1"}, 180},
        {A::PartyItem, "A", "AZZ", "", "B1", {"A/A1", "AZZ/B1"}, 150},
        // P1's only row in the range carries its amount.
        {A::ItemParty, "", "", "C1", "C1", {"A/C1", "B1/C1"}, 120},
        {A::Date, "Z", "Z", "Z", "Z", {"A/C1", "A/A1", "AZZ/B1", "B/A1", "B1/C1"}, 200},
    };
    for (const Case &c : cases) {
        // Fresh options for each case, so no range is carried over from the one before.
        PurchaseItemRegisterOptions o{.from = QDate(2026, 4, 1), .to = QDate(2026, 4, 30)};
        o.arrangement = c.arrangement;
        o.partyFrom = QString::fromLatin1(c.partyFrom);
        o.partyTo = QString::fromLatin1(c.partyTo);
        o.itemFrom = QString::fromLatin1(c.itemFrom);
        o.itemTo = QString::fromLatin1(c.itemTo);
        Recordset rs = purchaseItemRegisterRows(o);
        QStringList rows;
        double total = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rows << rs.value(QStringLiteral("acode")).toString() + QLatin1Char('/') +
                        rs.value(QStringLiteral("icode")).toString();
            total += rs.value(QStringLiteral("samt")).toDouble();
        }
        // The arrangement and range starts are streamed out because the cases have no names of
        // their own.
        EXPECT_EQ(rows, c.rows) << int(c.arrangement) << c.partyFrom << c.itemFrom;
        EXPECT_DOUBLE_EQ(total, c.billTotal) << int(c.arrangement) << c.partyFrom << c.itemFrom;
    }
}

TEST_P(PurchaseRangeTest, GroupedRegistersBreakOnTheirGroupAndSayWhenEmpty)
{
    using A = PurchaseRegisterArrangement;
    // group is the field that every column of the arrangement must name in grpfl, the one its
    // headings break on: pname where parties lead, name where items do.
    struct Case {
        A arrangement;
        QString group;
        QStringList captions;
        QString title;
    };
    const Case cases[] = {
        {A::Party,
         "pname",
         {"S.No", "Billno", "Date", "Item Code", "Item Name", "Item Group", "Quantity", "Unit", "Rate",
          "Amount", "Purchase Amt", "Invoice Amount"},
         "Party Wise Purchase Register"},
        {A::Item,
         "name",
         {"S.No", "Bill No", "Date", "Party Name", "Item Code", "Item Group", "Quantity", "Unit", "Rate",
          "Amount", "Purc Amt", "Invoice Amount"},
         "Item Wise Purchase Register"},
        {A::PartyItem,
         "pname",
         {"S.No", "Bill No", "Item Code", "Item Name", "Item Group", "Date", "Quantity", "Unit", "Rate",
          "Amount", "Purc Amt", "Invoice Amount"},
         "Party Item Wise Purchase Register"},
        {A::ItemParty,
         "name",
         {"S.No", "Billno", "Party", "Item Code", "Item Group", "Date", "Quantity", "Unit", "Rate", "Amount",
          "Purc Amt", "Invoice Amount"},
         "Item Party Wise Purchase Register"},
    };
    for (const Case &c : cases) {
        QStringList captions;
        QStringList groups;
        QString title;
        ReportEntries entries;
        // The lambda appends and does not clear, so it must run just once per case: a second call
        // would double the captions.
        entries.grid = [&](ReportRequest &req, LabelColl &) {
            for (const ReportColumn &col : req.columns) {
                captions << col.caption;
                groups << col.grpfl;
            }
            title = req.headings[0];
        };
        const ReportEntries previous = setReportEntries(entries);
        PurchaseItemRegisterOptions o{.from = QDate(2026, 4, 1), .to = QDate(2026, 4, 30)};
        o.arrangement = c.arrangement;
        // With the three optional groups of columns on, the caption list is the longest the
        // arrangement gives.
        o.showRateAmount = o.showPurchaseAmount = o.showInvoiceAmount = true;
        EXPECT_TRUE(runPurchaseItemRegister(o, int(ReportKind::Grid)).done);
        // A range nothing lies in.
        o.partyFrom = o.partyTo = o.itemFrom = o.itemTo = QStringLiteral("ZZ");
        // "ZZ" sorts above each seeded party and item code, so the run finds no row. It must stop
        // before the grid entry, or the captions compared below would no longer match.
        const Outcome none = runPurchaseItemRegister(o, int(ReportKind::Grid));
        EXPECT_FALSE(none.done);
        EXPECT_EQ(noticeTexts(none), QStringList{QStringLiteral(" Sorry!!!!  No Data Found ")});
        setReportEntries(previous);
        EXPECT_EQ(captions, c.captions) << c.title.toStdString();
        // Builds a list of as many copies of the group field as there are captions, so a single
        // column with another group fails.
        EXPECT_EQ(groups, QStringList(c.captions.size(), c.group)) << c.title.toStdString();
        EXPECT_EQ(title, c.title);
    }
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(PurchaseItemRegisterTest);
DRAV_DB_TEST_KINDS(PurchaseRangeTest);

} // namespace
