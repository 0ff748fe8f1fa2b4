/*
 * Checks the rows and printed layouts of three reports: credit bill balances, balance payments and
 * the collection. The first two read bills that the tests put in the database, while the
 * collection is built in memory and passed straight to its print function. Rows are flattened to
 * short strings, so one comparison covers content, order and the absence of unwanted bills. The
 * balance report takes what is owed from postings, the balance payment report from the bill amount
 * less what was paid.
 */
#include "ReceiptsFixture.h"

#include "accounts/receipts/Collection.h"
#include "accounts/receipts/ReceiptReports.h"

using namespace drav;
using namespace drav::test;

namespace {

// Every bill is posted with far less than its amount, for example A1 of 100 with 10, so a report
// that mixed up bill amount and balance would show at once.
class ReceiptReports : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PAT");
        // Three owing bills of one day (two of patient p1), one of the next day, and a settled one.
        addBill("A1", 100, at(10, 9), "PAT", "SA", "R", "RAM", "", "p1");
        // The same patient as A1's "p1", written in another case and with a trailing space; the
        // summary has to join the two.
        addBill("A2", 200, at(10, 11), "PAT", "SA", "R", "RAMA", "", "P1 ");
        addBill("A3", 300, at(10, 12), "PAT", "SA", "R", "SITA", "", "P2");
        addBill("A4", 400, at(11, 8), "PAT", "SA", "R", "GITA", "", "P3");
        // Posted with 0.0 below, so it is left out, while A4 with 0.01 is the smallest balance
        // still listed.
        addBill("A5", 500, at(11, 9), "PAT", "SA", "R", "HARI", "", "P4");
        // Owes 60 but has no patient code, and is expected in none of the lists.
        addBill("A6", 500, at(11, 9), "PAT", "SA", "R", "NOID", "", "");
        // Owes 70 but lacks the "R" the other bills carry, so it is not reported either.
        addBill("A7", 500, at(11, 9), "PAT", "SA", "", "CASH", "", "P5");
        for (const auto &[no, owed] : {std::pair{"A1", 10.0},
                                       {"A2", 20.0},
                                       {"A3", 30.0},
                                       {"A4", 0.01},
                                       {"A5", 0.0},
                                       {"A6", 60.0},
                                       {"A7", 70.0}})
            addPosting(QString::fromLatin1(no), "PAT", "D", owed, QString::fromLatin1(no));
    }
    // Gives each row as key|bill|bill amount|balance for both days, first and last included.
    // Summary rows have no bill number, which leaves two bars side by side.
    QStringList shown(BalanceLevel level, BalanceGrouping grouping)
    {
        QStringList out;
        for (const BalanceReportRow &r : creditBalanceReport(
                 {QDate(2019, 4, 10), QDate(2019, 4, 11), TxCode::Sale, false, level, grouping}))
            out << QStringLiteral("%1|%2|%3|%4").arg(r.key, r.billNo).arg(r.billAmount).arg(r.balance);
        return out;
    }
};

// Detail keeps a row for each bill and only changes the key, whereas Summary adds up the group.
// Patient p1 gets 100 + 200 = 300 billed and 10 + 20 = 30 owed; 10 April gets 600 and 60.
TEST_P(ReceiptReports, EachLevelAndGroupingOfTheBalanceReport)
{
    // Also the expected summary by bill, since each bill is a group of its own.
    const QStringList byBill{"A1|A1|100|10", "A2|A2|200|20", "A3|A3|300|30", "A4|A4|400|0.01"};
    struct Case {
        BalanceLevel level;
        BalanceGrouping grouping;
        QStringList rows;
    } cases[] = {
        {BalanceLevel::Detail, BalanceGrouping::Bill, byBill},
        {BalanceLevel::Summary, BalanceGrouping::Bill, byBill},
        {BalanceLevel::Detail,
         BalanceGrouping::Patient,
         {"p1|A1|100|10", "P1|A2|200|20", "P2|A3|300|30", "P3|A4|400|0.01"}},
        {BalanceLevel::Summary, BalanceGrouping::Patient, {"p1||300|30", "P2||300|30", "P3||400|0.01"}},
        {BalanceLevel::Detail,
         BalanceGrouping::Date,
         {"10/Apr/2019|A1|100|10", "10/Apr/2019|A2|200|20", "10/Apr/2019|A3|300|30",
          "11/Apr/2019|A4|400|0.01"}},
        {BalanceLevel::Summary, BalanceGrouping::Date, {"10/Apr/2019||600|60", "11/Apr/2019||400|0.01"}},
    };
    // The level and grouping are printed on failure to tell the cases apart.
    for (const Case &c : cases)
        EXPECT_EQ(shown(c.level, c.grouping), c.rows) << int(c.level) << int(c.grouping);
    // With no grouping there is nothing to sum up by, so the summary is empty.
    EXPECT_TRUE(shown(BalanceLevel::Summary, BalanceGrouping::None).isEmpty());
}

TEST_P(ReceiptReports, TheBalanceReportPrintsWhatItShows)
{
    ColumnReport sent;
    int sentKind = -1;
    // Stands in for the real output and copies only the headings and columns that are checked
    // below.
    setColumnReportSender([&](int kind, ColumnReport &r) {
        sentKind = kind;
        sent.headings = r.headings;
        sent.columns = r.columns;
    });
    const BalanceReportQuery q{QDate(2019, 4, 10),    QDate(2019, 4, 11),   TxCode::Sale, false,
                               BalanceLevel::Summary, BalanceGrouping::Date};
    BalanceReportWidths w;
    w.date = 11;
    w.balance = 12;
    w.name = 20; // not part of the date-wise summary
    ColumnReport rep = balanceReportPrint(creditBalanceReport(q), q, w);
    // One row for each of the two days.
    EXPECT_EQ(rep.rows.recordCount(), 2);
    ASSERT_TRUE(sendColumnReport(2, rep).done);
    EXPECT_EQ(sentKind, 2);
    EXPECT_EQ(sent.headings[0], "Balance Report of Credit Bills");
    // Date and balance only: the width given for the name must not bring in a column that this
    // summary does not have.
    ASSERT_EQ(sent.columns.size(), 2);
    EXPECT_EQ(sent.columns[1].gtotal, "Y");
    // A report without rows is refused, and the text passed by the caller becomes its single
    // notice.
    ColumnReport none = balanceReportPrint({}, q, w);
    const Outcome empty = sendColumnReport(2, none, QStringLiteral("data is not found"));
    EXPECT_FALSE(empty.done);
    ASSERT_EQ(empty.notices.size(), 1);
    EXPECT_EQ(empty.notices.first().text, QStringLiteral("data is not found"));
}

// E1 at the first second of the 20th and E2 at the last second of the 21st are in; E3 at the next
// midnight is out. E4 owes 100.004 - 100 = 0.004, which rounds to nothing and drops out.
TEST_P(ReceiptReports, TheBalancePaymentReportTakesWholeDaysAndRoundsToPaise)
{
    addBill("E1", 100, at(20, 0, 0, 0), "PAT");
    addBill("E2", 100, at(21, 23, 59, 59), "PAT");
    addBill("E3", 100, at(22, 0, 0, 0), "PAT");
    addBill("E4", 100.004, at(20, 12), "PAT");
    addBill("E5", 50, at(20, 12), "PAT");
    addPaid("E4", 100);
    // Overpaid by 10; such a bill stays in the report with a negative balance.
    addPaid("E5", 60);
    QStringList rows;
    for (const BalancePaymentRow &r : balancePaymentRows(QDate(2019, 4, 20), QDate(2019, 4, 21)))
        rows << r.billNo + QLatin1Char('=') + QString::number(r.balance);
    // The rows follow the bills' times, not their numbers: E5 of noon on the 20th comes before E2.
    EXPECT_EQ(rows, QStringList({"E1=100", "E5=-10", "E2=100"}));
    const ColumnReport rep = balancePaymentPrint(balancePaymentRows(QDate(2019, 4, 20), QDate(2019, 4, 21)),
                                                 QDate(2019, 4, 20), QDate(2019, 4, 21), {});
    EXPECT_EQ(rep.headings[1], "From   20/Apr/2019  To   21/Apr/2019");
    ASSERT_EQ(rep.columns.size(), 7);
    EXPECT_EQ(rep.columns[4].gtotal, "N");
    EXPECT_EQ(rep.columns[5].gtotal, "Y");
}

// A closed receipt prints as one row, an expanded one also prints its bills. With the credit bill
// that makes 1 + 1 = 2 rows closed and 1 + 2 + 1 = 4 rows open.
TEST_P(ReceiptReports, TheCollectionPrintoutFollowsWhatIsExpanded)
{
    Collection c;
    CollectedReceipt r;
    r.rectno = "REC1";
    r.amount = 30;
    r.bills = {{"B1", "R1", "RAM", 10}, {"B2", "R1", "RAM", 20}};
    c.receipts = {r};
    c.creditBills = {{"C1", "SITA", at(10), 99, "SALE", "PAT"}};
    CollectionWidths w;
    // All five widths are set, so a column missing from the closed printout is missing because of
    // its layout, not for want of a width.
    w.rectno = w.amount = w.regNo = w.billNo = w.billAmount = 10;
    const ColumnReport collapsed = collectionPrint(c, {}, w, "Payment Collection Report", true);
    EXPECT_EQ(collapsed.rows.recordCount(), 2);
    QStringList captions;
    for (const ReportColumn &col : collapsed.columns)
        captions << col.caption;
    EXPECT_EQ(captions, QStringList({"Card No", "Amount", "Billno", "Bill Amount"}));
    // Naming REC1 as expanded adds the "Reg. No" column and turns "Amount" into "Receipt Amount".
    const ColumnReport open = collectionPrint(c, {"REC1"}, w, "Payment Collection Report", false);
    EXPECT_EQ(open.rows.recordCount(), 4);
    captions.clear();
    for (const ReportColumn &col : open.columns)
        captions << col.caption;
    EXPECT_EQ(captions, QStringList({"Card No", "Receipt Amount", "Reg. No", "Billno", "Bill Amount"}));
    EXPECT_EQ(open.headings[1], "Selected User");
}

} // namespace

DRAV_DB_TEST_KINDS(ReceiptReports);
