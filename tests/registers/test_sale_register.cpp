/*
 * Runs the sale register over a small planted set of bills and checks its output at successive
 * stages: the table of bill, day total and grand total rows, the cash, credit and recovery
 * figures, and the printed or exported report. SaleRegisterTest plants the bills in SetUp on top
 * of RegistersTest, and its tests change options taken from period() before passing them to
 * runSaleRegister. SaleRegisterPrintTest inherits those bills and carries the result on through
 * saleRegisterReport to the renderers. SaleRegisterNamesTest derives from RegistersTest directly
 * and plants bills of its own. The expected figures are worked out from the SetUp amounts, so
 * changing a bill or line there moves totals in many tests.
 */
#include "RegistersFixture.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/rtf/RtfReader.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/TextReportRenderer.h"
#include "reports/pdf/PdfColumnReport.h"
#include "reports/printing/TextLinePrinter.h"
#include "reports/registers/SaleRegister.h"
#include "support/OutcomeTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

using namespace drav;
using namespace drav::test;

namespace {

// Four bills of 1, 1, 2 and 3 March: a cash return of 100.00, a credit sale at 12 %, a cash bill at 5 % and
// 12 % with an item concession of 1.50, and a cash bill paid by card.
class SaleRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addLedger(QStringLiteral("PAT1"), QStringLiteral("RAM LEDGER"));
        addLedger(QStringLiteral("PAT2"), QStringLiteral("SHYAM LEDGER"));
        // A return is stored with positive amounts and comes out negative in the register: 100 and
        // 5 become -100 and -5. Its card flag is null, which the split into cash and card counts
        // as cash. At 09:00 it is the earliest bill, yet it is listed after S1, because sales
        // precede returns within a day.
        addBill({.billNo = "R1",
                 .tc = "SR",
                 .date = march(1, 9),
                 .ramt = 100,
                 .gtot = 100,
                 .amt = 100,
                 .staxamt = 5,
                 .party = "WALK IN",
                 .creditCard = QVariant(),
                 .patType = "OPD"});
        // The figures after the bill's key are the line amount, the tax rate and then price and
        // quantity: 100 at 5 %, as 100 x 1. The amount and rate feed the taxable amount and tax
        // columns of that rate.
        addLine("R1", "SR", 100, 5, 100, 1);
        // gtot (230) differs from ramt and amt (224), so the tests can tell which one a cell was
        // filled from: Amount shows 230, or 224 with afterDiscount, and NetAmt shows 224. The tax
        // of 24 agrees with the line below, 200 at 12 %.
        addBill({.billNo = "S1",
                 .date = march(1, 11),
                 .billType = "R",
                 .ramt = 224,
                 .gtot = 230,
                 .amt = 224,
                 .staxamt = 24,
                 .acode = "PAT1",
                 .party = "RAM",
                 .patno = "P1",
                 .user = "ANIL",
                 .saleac = "SALE2",
                 .ccode = "DR1",
                 .mrdno = "M1",
                 .patType = "IPD",
                 .partPayment = 50,
                 .patientCode = "PC1"});
        addLine("S1", "SA", 200, 12, 100, 2);
        // With no bill type this bill counts as cash, and a patno of two spaces counts as no
        // number. gross and billDisc reach the cells under billGrossAmount, as 310 and 3;
        // otherwise the lines supply 300 and 1.5.
        addBill({.billNo = "S2",
                 .date = march(2, 12),
                 .billType = {},
                 .ramt = 329,
                 .gtot = 329,
                 .amt = 329,
                 .staxamt = 29,
                 .party = "SITA",
                 .patno = "  ",
                 .ccode = "DR2",
                 .patType = "OPD",
                 .gross = 310,
                 .billDisc = 3});
        // The concession of 1.5 has its own column and is not taken off the total: lines of 100 +
        // 200 plus tax of 5 + 24 make the bill's 329.
        addLine("S2", "SA", 100, 5, 50, 2, 1.5);
        addLine("S2", "SA", 200, 12, 200, 1);
        // Half a minute before midnight on the last day, so an upper bound that stops at 23:59:00
        // loses this bill. No party is given, and the Name cell falls back to the name of ledger
        // PAT2, SHYAM LEDGER.
        addBill({.billNo = "S3",
                 .date = march(3, 23, 59, 30),
                 .ramt = 52.5,
                 .gtot = 52.5,
                 .amt = 52.5,
                 .staxamt = 2.5,
                 .acode = "PAT2",
                 .patno = "P3",
                 .user = "ANIL",
                 .creditCard = 1,
                 .ccode = "DR1",
                 .patType = "DEPT"});
        addLine("S3", "SA", 50, 5, 50, 1);
        // Outside the period.
        addBill({.billNo = "S9", .date = march(4, 0), .ramt = 999, .party = "LATE"});
        // Midnight of 4 March is the first instant after the period. An amount as large as 999
        // stands out in any total that lets it in.
        addLine("S9", "SA", 999, 5, 999, 1);
    }

    // The hours matter through withTime. While it is false whole days count, so R1 at 09:00 on the
    // 1st and S3 at 23:59:30 on the 3rd are both inside. Once a test sets it, the range shrinks to
    // 1 March 15:00 until 3 March 08:00 and S2 alone remains.
    SaleRegisterOptions period()
    {
        SaleRegisterOptions o;
        o.from = march(1, 15);
        o.to = march(3, 8);
        o.withTime = false;
        return o;
    }

    SaleRegisterResult run(const SaleRegisterOptions &o)
    {
        // A refused run comes back as an empty optional. The failure is recorded here and a
        // default result returned, so the caller never dereferences an empty optional.
        std::optional<SaleRegisterResult> r = runSaleRegister(o);
        EXPECT_TRUE(r.has_value());
        return r ? *r : SaleRegisterResult{};
    }

    // Leaves out day total and grand total rows, so the list shows both which bills were found and
    // their order.
    static QStringList billNos(const SaleRegisterResult &r)
    {
        QStringList out;
        for (const RegisterRow &row : r.table.rows())
            if (row.kind == RegisterRowKind::Bill) out << r.table.text(row, salecol::BillNo);
        return out;
    }

    // A row as "cell|cell|..." over the given columns, amounts as numbers, empty cells empty.
    static QString cells(const RegisterTable &t, const RegisterRow &row, const QList<int> &cols)
    {
        QStringList out;
        for (int c : cols) {
            const QVariant v = t.cell(row, c);
            // QString::number keeps six significant digits, enough for the figures here; 1234567.5
            // would print as 1.23457e+06. Trimming hides leading blanks in text cells, and an
            // unset cell prints the same as an empty text, so differences of that kind need a
            // check on the raw value.
            out << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
        }
        return out.join(QLatin1Char('|'));
    }
};

TEST_P(SaleRegisterTest, BillsDayTotalsAndTheGrandTotal)
{
    const SaleRegisterResult r = run(period());
    const RegisterTable &t = r.table;
    // Columns 0 to 22 are fixed; after them comes a pair for each tax rate on the listed lines,
    // the taxable amount and its tax. Here 12 % takes 23 and 24, and 5 % takes 25 and 26. A line
    // with a new rate would change these indexes.
    ASSERT_EQ(t.columnCount(), 27);
    EXPECT_EQ(t.column(23).heading, QStringLiteral("tamt(12%)"));
    EXPECT_EQ(t.column(24).heading, QStringLiteral("Tax"));
    EXPECT_EQ(t.column(25).heading, QStringLiteral("tamt(5%)"));
    using namespace salecol;
    // The MrdNo cell shows the bill's patno: S1 gives P1 although its mrdno is M1.
    const QList<int> cols{Date,       BillNo, Name,       MrdNo,   Type,   AmtBfrConc, User,
                          Concession, Amount, CashCredit, STaxAmt, NetAmt, CashSale,   CreditSale,
                          SaleAc,     Ledger, Mark,       23,      24,     25,         26};
    // Day totals add up signed amounts, so 1 March nets 224 - 100 = 124. The grand total nets 124
    // + 329 + 52.5 = 505.5, and its 5 % taxable amount is -100 + 100 + 50 = 50.
    const QStringList expected{
        "01/Mar/2019|S1|RAM|P1|IPD|200|ANIL||230|Credit|24|224||224|Sale|PAT1||200|24||",
        "01/Mar/2019|R1|WALK IN||OPD|-100|CLERK||-100|Cash|-5|-100|-100||Sale Return|CASH||||-100|-5",
        "01/Mar/2019|||||100||0|130||19|124|-100|224||||200|24|-100|-5",
        "02/Mar/2019|S2|SITA||OPD|300|CLERK|1.5|329|Cash|29|329|329||Sale|CASH||200|24|100|5",
        "02/Mar/2019|||||300||1.5|329||29|329|329|0||||200|24|100|5",
        "03/Mar/2019|S3|SHYAM LEDGER|P3|DEPT|50|ANIL||52.5|Cash|2.5|52.5|52.5||Sale|PAT2||||50|2.5",
        "03/Mar/2019|||||50||0|52.5||2.5|52.5|52.5|0||||0|0|50|2.5",
        "Total|||||450||1.5|511.5||50.5|505.5|281.5|224||||400|48|50|2.5",
    };
    QStringList got;
    for (const RegisterRow &row : t.rows())
        got << cells(t, row, cols);
    // Day totals and the grand total carry "Y" in the hidden mark column.
    for (QString &line : got)
        line.replace(QStringLiteral("|Y|"), QStringLiteral("||"));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(t.text(*t.grandTotal(), Mark), QStringLiteral("Y"));

    // Sales and returns are summed apart before netting: 329 + 52.5 = 381.50 of cash sales, less
    // the return of 100.00, leaves 281.50.
    EXPECT_EQ(r.saleLine(), QStringLiteral("Cash Sale 381.50 Cash Sale Return 100.00  Total 281.50"));
    EXPECT_EQ(r.creditLine(), QStringLiteral("Credit Sale 224.00 Credit Sale Return 0.00  Total 224.00"));
    // The breakup nets returns per ledger: S2 and R1 both fall on the cash account, 329 - 100 =
    // 229.00, and S3 on its own ledger. Together they make the 281.50 of the cash line.
    EXPECT_EQ(r.cashBreakupLine(), QStringLiteral("Cash Sale Breakup: CASH A/C 229.00, SHYAM LEDGER 52.50"));
    EXPECT_EQ(r.creditBreakupLine(), QStringLiteral("Credit Sale Breakup: RAM LEDGER 224.00"));
    EXPECT_EQ(r.partPaymentLine(), QStringLiteral("Part Payment With Credit Bill 50"));
    // The grand total agrees with the cash and credit figures.
    EXPECT_DOUBLE_EQ(t.billSum(NetAmt), r.cashNet() + r.creditNet());
}

// Each row kind fills its own cells: the print and the window tell an empty cell from an empty text and from
// a zero, and a text from an amount, by the value's type.
TEST_P(SaleRegisterTest, EachRowKindHoldsItsColumnsWithTheirTypes)
{
    const SaleRegisterResult r = run(period());
    const RegisterTable &t = r.table;
    // Four bills, three day totals and the grand total. The fixed row numbers below rely on this
    // order: S1, R1, total, S2, total, S3, total, grand total.
    ASSERT_EQ(t.rows().size(), 8);
    const QVariant none;
    using namespace salecol;
    // Each entry is row, column and expected value. An invalid QVariant stands for an unset cell,
    // which differs from QString() and from 0.0. The sale account text of S1 is compared with its
    // leading blank, which cells() would have trimmed away.
    expectRegisterCells(
        t,
        {
            // A credit bill: its amounts, no concession of its items, no cash sale, no head amount, no mark.
            {0, Date, QStringLiteral("01/Mar/2019")},
            {0, BillNo, QStringLiteral("S1")},
            {0, MrdNo, QStringLiteral("P1")},
            {0, AmtBfrConc, 200.0},
            {0, Concession, none},
            {0, Amount, 230.0},
            {0, CashCredit, QStringLiteral("Credit")},
            {0, Head1, none},
            {0, CashSale, none},
            {0, CreditSale, 224.0},
            {0, SaleAc, QStringLiteral(" Sale")},
            {0, Mark, none},
            {0, 23, 200.0},
            {0, 24, 24.0},
            {0, 25, none},
            // A return without a patient number: an empty text, negative amounts.
            {1, MrdNo, QString()},
            {1, SaleAc, QStringLiteral("Sale Return")},
            {1, STaxAmt, -5.0},
            {1, 25, -100.0},
            {1, 26, -5.0},
            // The day's total: the day, zeros shown, no texts but the mark.
            {2, Date, QStringLiteral("01/Mar/2019")},
            {2, BillNo, none},
            {2, Name, none},
            {2, Concession, 0.0},
            {2, Head1, 0.0},
            {2, CashCredit, none},
            {2, NetAmt, 124.0},
            {2, Mark, QStringLiteral("Y")},
            {2, 25, -100.0},
            // The grand total.
            {7, Date, QStringLiteral("Total")},
            {7, NetAmt, 505.5},
            {7, Ledger, none},
            {7, Mark, QStringLiteral("Y")},
        });
    // One past the last column and -1 both yield an invalid value, so cell() can be asked for a
    // column outside the table.
    EXPECT_FALSE(t.cell(t.rows().at(0), t.columnCount()).isValid());
    EXPECT_FALSE(t.cell(t.rows().at(0), -1).isValid());
}

TEST_P(SaleRegisterTest, DisplayOptionsShapeTheCells)
{
    // The head needs a name in billhdma as well as an amount on the bill: the name becomes the
    // column heading, checked at the end, and the amount of 12.5 fills the cell of S2.
    conn().execute(QStringLiteral("insert into billhdma (code, name) values ('H4', 'DELIVERY')"));
    addHead("S2", "SA", "H4", 12.5);
    using namespace salecol;
    // An option can change the source of a cell or the column it lands in. billGrossAmount fills
    // AmtBfrConc and Concession from the bill's own gross and billDisc, giving 0 where a bill has
    // none. splitCashCard leaves CashSale empty and moves the amount to the cash or card column;
    // the credit bill S1 stays empty in all three.
    struct Case {
        const char *name;
        std::function<void(SaleRegisterOptions &)> set;
        QList<int> cols;
        // The texts are compared in the order the register lists the bills, S1, R1, S2, S3: with
        // afterDiscount the 224 of S1 comes before the -100 of R1.
        QStringList rows; // R1, S1, S2, S3
    } cases[] = {
        {"fourth head alone",
         [](SaleRegisterOptions &o) { o.heads[3] = "H4"; },
         {Head1, Head1 + 1, Head1 + 3},
         {"||", "||", "||12.5", "||"}},
        {"bill gross amount",
         [](SaleRegisterOptions &o) { o.billGrossAmount = true; },
         {AmtBfrConc, Concession},
         {"0|0", "0|0", "310|3", "0|0"}},
        {"after discount",
         [](SaleRegisterOptions &o) { o.afterDiscount = true; },
         {Amount},
         {"224", "-100", "329", "52.5"}},
        {"cash and card",
         [](SaleRegisterOptions &o) { o.splitCashCard = true; },
         {CashSale, CashSaleCash, CashSaleCard},
         {"||", "|-100|", "|329|", "||52.5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case keep one case's setting from leaking into the next.
        SaleRegisterOptions o = period();
        c.set(o);
        const SaleRegisterResult r = run(o);
        QStringList got;
        for (const RegisterRow &row : r.table.rows())
            if (row.kind == RegisterRowKind::Bill) got << cells(r.table, row, c.cols);
        EXPECT_EQ(got, c.rows);
    }
    SaleRegisterOptions o = period();
    // heads counts from zero, so entry 3 belongs to column Head1 + 3. Setting it alone leaves the
    // earlier head columns in place and empty rather than moving the fourth one forward.
    o.heads[3] = "H4";
    EXPECT_EQ(run(o).table.column(Head1 + 3).heading, QStringLiteral("DELIVERY"));
}

TEST_P(SaleRegisterTest, ACardFlagThatIsNeitherCashNorCardStillCountsAsCash)
{
    // With the flag at 2, S3 gets neither a cash nor a card cell, but its 52.5 stays in the cash
    // sale figure: 329 + 52.5 = 381.5.
    conn().execute(QStringLiteral("update bill set isCreditcard = 2 where billno = 'S3'"));
    SaleRegisterOptions o = period();
    o.splitCashCard = true;
    const SaleRegisterResult r = run(o);
    // Row 5 follows S1, R1, their day total, S2 and its day total. The assertion on the bill
    // number guards that position before the cells are read.
    const RegisterRow &s3 = r.table.rows().at(5);
    ASSERT_EQ(r.table.text(s3, salecol::BillNo), QStringLiteral("S3"));
    EXPECT_FALSE(r.table.cell(s3, salecol::CashSaleCash).isValid());
    EXPECT_FALSE(r.table.cell(s3, salecol::CashSaleCard).isValid());
    EXPECT_DOUBLE_EQ(r.cashSale, 381.5);
}

TEST_P(SaleRegisterTest, FiltersNarrowTheBills)
{
    struct Case {
        const char *name;
        std::function<void(SaleRegisterOptions &)> set;
        // Compared in order as well as content: the usual order puts S1 before R1, while
        // orderByBillNo puts R1 first.
        QStringList bills;
    } cases[] = {
        {"all", [](SaleRegisterOptions &) {}, {"S1", "R1", "S2", "S3"}},
        {"sale account", [](SaleRegisterOptions &o) { o.saleAccount = "sale2"; }, {"S1"}},
        {"sales", [](SaleRegisterOptions &o) { o.include = RegisterInclude::Sales; }, {"S1", "S2", "S3"}},
        {"returns", [](SaleRegisterOptions &o) { o.include = RegisterInclude::Returns; }, {"R1"}},
        {"cash with no type",
         [](SaleRegisterOptions &o) { o.billType = RegisterBillType::Cash; },
         {"R1", "S2", "S3"}},
        {"credit", [](SaleRegisterOptions &o) { o.billType = RegisterBillType::Credit; }, {"S1"}},
        {"one user", [](SaleRegisterOptions &o) { o.users = QStringList{"ANIL"}; }, {"S1", "S3"}},
        {"two users",
         [](SaleRegisterOptions &o) {
             // A list of users matches a bill made by any one of them. ANIL made S1 and S3, and
             // CLERK the other two, so both names together bring back the full list.
             o.users = QStringList{"ANIL", "CLERK"};
         },
         {"S1", "R1", "S2", "S3"}},
        {"consultant", [](SaleRegisterOptions &o) { o.consultant = "DR1"; }, {"S1", "S3"}},
        {"IPD", [](SaleRegisterOptions &o) { o.patientType = RegisterPatientType::Ipd; }, {"S1"}},
        {"department",
         [](SaleRegisterOptions &o) { o.patientType = RegisterPatientType::Department; },
         {"S3"}},
        {"MRD number",
         [](SaleRegisterOptions &o) {
             // mrdNo is compared with the bill's mrdno, here M1 of S1, a different field from the
             // patno that the registration number uses.
             o.base = RegisterPatientBase::MrdNo;
             o.mrdNo = "M1";
         },
         {"S1"}},
        {"patient code", [](SaleRegisterOptions &o) { o.patientCode = "PC1"; }, {"S1"}},
        {"registration number",
         [](SaleRegisterOptions &o) {
             // With ipdLink set, the registration number selects by patno, and P3 belongs to S3
             // alone.
             o.ipdLink = true;
             o.regNo = "P3";
         },
         {"S3"}},
        {"with MRD", [](SaleRegisterOptions &o) { o.mrd = RegisterMrdFilter::WithMrdNo; }, {"S1", "S3"}},
        {"without MRD",
         [](SaleRegisterOptions &o) { o.mrd = RegisterMrdFilter::WithoutMrdNo; },
         {"R1", "S2"}},
        {"consultant, account and type together",
         [](SaleRegisterOptions &o) {
             // Filters combine with AND. DR1 alone would keep S1 and S3; the account SALE drops
             // S1, which is on SALE2, and the department type fits S3.
             o.consultant = "DR1";
             o.saleAccount = "SALE";
             o.patientType = RegisterPatientType::Department;
         },
         {"S3"}},
        {"typed quotes stay values", [](SaleRegisterOptions &o) { o.saleAccount = "x' or '1'='1"; }, {}},
        {"order by bill number",
         [](SaleRegisterOptions &o) { o.orderByBillNo = true; },
         {"R1", "S1", "S2", "S3"}},
        {"with time", [](SaleRegisterOptions &o) { o.withTime = true; }, {"S2"}},
    };
    // The cases also fix some matching rules: "sale2" finds SALE2, so case does not count; a blank
    // patno falls under "without MRD"; and a text containing quotes and "or" is compared as a
    // plain value and matches no bill.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleRegisterOptions o = period();
        c.set(o);
        EXPECT_EQ(billNos(run(o)), c.bills);
    }
}

// Codes are stored as typed, an apostrophe included: every filter binds the typed text and finds them.
TEST_P(SaleRegisterTest, CodesWithAnApostropheMatchAsTyped)
{
    // Dated inside the period, with an apostrophe in each field that the cases below filter on.
    // None of the SetUp bills shares these codes, so S5 must come back alone.
    addBill({.billNo = "S5",
             .date = march(2, 9),
             .ramt = 10,
             .gtot = 10,
             .amt = 10,
             .party = "D'MELLO",
             .patno = "P'9",
             .user = "O'NEIL",
             .saleac = "D'SOUZA",
             .ccode = "D'COSTA",
             .mrdno = "M'1",
             .patientCode = "PC'1"});
    addLine("S5", "SA", 10, 5, 10, 1);
    struct Case {
        const char *name;
        std::function<void(SaleRegisterOptions &)> set;
    } cases[] = {
        {"sale account", [](SaleRegisterOptions &o) { o.saleAccount = "D'SOUZA"; }},
        {"consultant", [](SaleRegisterOptions &o) { o.consultant = "D'COSTA"; }},
        {"user", [](SaleRegisterOptions &o) { o.users = QStringList{"O'NEIL"}; }},
        {"patient code", [](SaleRegisterOptions &o) { o.patientCode = "PC'1"; }},
        {"MRD number",
         [](SaleRegisterOptions &o) {
             o.base = RegisterPatientBase::MrdNo;
             o.mrdNo = "M'1";
         }},
        {"registration number",
         [](SaleRegisterOptions &o) {
             o.ipdLink = true;
             o.regNo = "P'9";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SaleRegisterOptions o = period();
        c.set(o);
        EXPECT_EQ(billNos(run(o)), QStringList{"S5"});
    }
}

TEST_P(SaleRegisterTest, ABlankConsultantOrNoUserStopsWithItsMessage)
{
    SaleRegisterOptions o = period();
    // Blanks alone count as a consultant that was asked for but not chosen, which is refused. The
    // untouched default means no consultant filter at all, as the last check shows.
    o.consultant = QStringLiteral("  ");
    EXPECT_EQ(saleRegisterRefusal(o), QStringLiteral("Please Select atleast  one Consultant"));
    EXPECT_FALSE(runSaleRegister(o).has_value());
    o = period();
    // An empty list is not the same as the default: the default lists the bills of all users,
    // while an empty list means none was picked and is refused.
    o.users = QStringList{};
    EXPECT_EQ(saleRegisterRefusal(o), QStringLiteral("Select At Least One User"));
    // runSaleRegister applies the same refusal itself and returns an empty optional, so a caller
    // that did not ask saleRegisterRefusal first still gets no register.
    EXPECT_FALSE(runSaleRegister(o).has_value());
    EXPECT_EQ(saleRegisterRefusal(period()), QString());
}

TEST_P(SaleRegisterTest, RecoveryAddsTheBalancePaymentDebitsOfThePeriod)
{
    // Only the first two entries count, 40 + 15.25 = 55.25. The others each break one condition:
    // 500 is a credit, 700 has the type JV and 900 falls on midnight after the period.
    addRecovery(QStringLiteral("SALE"), march(2, 10), QStringLiteral("D"), 40);
    addRecovery(QStringLiteral("SALE2"), march(3, 23, 59, 50), QStringLiteral("D"), 15.25);
    addRecovery(QStringLiteral("SALE"), march(2, 10), QStringLiteral("C"), 500);
    addRecovery(QStringLiteral("SALE"), march(2, 10), QStringLiteral("D"), 700, QStringLiteral("JV"));
    addRecovery(QStringLiteral("SALE"), march(4, 0), QStringLiteral("D"), 900);
    SaleRegisterOptions o = period();
    EXPECT_DOUBLE_EQ(run(o).recovery, 55.25);
    EXPECT_EQ(run(o).recoveryLine(), QStringLiteral("Total Recovery Amt : 55.25"));
    // The account filter applies to recoveries too: the 15.25 was booked on SALE2, so 40 is left.
    o.saleAccount = QStringLiteral("SALE");
    EXPECT_DOUBLE_EQ(saleRecovery(o), 40);
    o.saleAccount.clear();
    o.withTime = true;
    // With times in force the end is 23:59:00, and the 15.25 booked at 23:59:50 falls just after
    // it.
    o.to = march(3, 23, 59);
    EXPECT_DOUBLE_EQ(saleRecovery(o), 40);
    // A period longer than a month is read in one pass over the lines on SQLite: the same edges hold.
    addRecovery(QStringLiteral("SALE"), QDateTime(QDate(2019, 1, 1), QTime(0, 0)), QStringLiteral("D"), 3);
    addRecovery(QStringLiteral("SALE"), QDateTime(QDate(2018, 12, 31), QTime(23, 59)), QStringLiteral("D"),
                800);
    // Sums over the entries at the edges: from 1 January to 3 March 3 + 40 + 15.25 = 58.25; ending
    // on 2 March, 43. Starting on 31 December and ending on 31 March adds 800 and 900, making
    // 1758.25. With times the 15.25 drops out again, leaving 43.
    const struct {
        QDate from, to;
        bool withTime;
        double recovery;
    } longer[] = {
        {QDate(2019, 1, 1), QDate(2019, 3, 3), false, 58.25},
        {QDate(2019, 1, 1), QDate(2019, 3, 2), false, 43},
        {QDate(2018, 12, 31), QDate(2019, 3, 31), false, 1758.25},
        {QDate(2019, 1, 1), QDate(2019, 3, 3), true, 43},
    };
    for (const auto &c : longer) {
        o.from = QDateTime(c.from, QTime(0, 0));
        o.to = QDateTime(c.to, QTime(23, 59, 0));
        o.withTime = c.withTime;
        EXPECT_DOUBLE_EQ(saleRecovery(o), c.recovery) << c.from.toString().toStdString() << c.withTime;
    }
}

TEST_P(SaleRegisterTest, TheSummaryKeepsOneRowPerDayAndTheTotal)
{
    SaleRegisterOptions o = period();
    // The summary leaves out the bill rows and keeps the totals as they were in the full register,
    // so 1 March still nets 224 - 100 = 124.
    o.summary = true;
    const SaleRegisterResult r = run(o);
    QStringList got;
    for (const RegisterRow &row : r.table.rows())
        got << cells(r.table, row, {salecol::Date, salecol::NetAmt});
    EXPECT_EQ(got, (QStringList{"01/Mar/2019|124", "02/Mar/2019|329", "03/Mar/2019|52.5", "Total|505.5"}));
}

TEST_P(SaleRegisterTest, TaxInclusiveBillsShowTheirStoredTax)
{
    ASSERT_TRUE(registerSettings(&conn()).done);
    reloadTunVars(&conn());
    setSettingValue(QStringLiteral("sysainctax"), QStringLiteral("Y"), &conn());
    // Splits the tax out of an amount that includes it: for the line of R1, 100 / 1.05 = 95.238
    // taxable and 4.762 tax.
    conn().execute(
        QStringLiteral("update billtr set ItemTaxperInclude = taxp, ItemTaxableAmt = amt / (1 + taxp / "
                       "100), ItemTaxAmt = amt - amt / (1 + taxp / 100)"));
    // Seven matches none of the bills' staxamt values, so a 7 in the tax cell can only have come
    // from taxinclusive.
    conn().execute(QStringLiteral("update bill set taxinclusive = 7"));
    const SaleRegisterResult r = run(period());
    const RegisterRow &r1 = r.table.rows().at(1);
    // The stored tax takes the sign of the return like other amounts, hence -7. The rate columns
    // hold values at two decimals: cells() would print -95.2381 for an unrounded one.
    EXPECT_EQ(cells(r.table, r1, {salecol::BillNo, salecol::STaxAmt, 25, 26}),
              QStringLiteral("R1|-7|-95.24|-4.76"));
}

// ---- The printed register ----

class SaleRegisterPrintTest : public SaleRegisterTest {
protected:
    // Returns the printed lines and fills totals as a side effect of the rendering, so a caller
    // can compare the sums the renderer made with those of the table.
    QStringList rendered(RegisterReport &rep, LabelColl &totals)
    {
        // The request refers to the rows by pointer, so it has to be set on the very report being
        // rendered, and rep must outlive the call.
        rep.request.rs = &rep.rows;
        // A caller may already have walked the rows to their end, and rendering from there would
        // print no bills.
        rep.rows.moveFirst();
        totals = LabelColl::build(rep.request.columns);
        TextLinePrinter printer;
        EXPECT_TRUE(printer.startReport(false, true));
        renderTextReport(rep.request, totals, printer);
        return QString::fromLatin1(printer.bytes()).split(QStringLiteral("\r\n"));
    }
};

TEST_P(SaleRegisterPrintTest, HeaderAndFooterLines)
{
    // None of the planted bills is on sale account CASH, so this recovery is the one amount in the
    // footer and the sale figures print as 0.00.
    addRecovery(QStringLiteral("CASH"), march(2, 10), QStringLiteral("D"), 40);
    SaleRegisterOptions o = period();
    o.billType = RegisterBillType::Cash;
    o.mrd = RegisterMrdFilter::WithoutMrdNo;
    o.saleAccount = QStringLiteral("CASH");
    const SaleRegisterResult r = run(o);
    const RegisterReport rep = saleRegisterReport(r, o, {});
    const auto &h = rep.request.headings;
    // Headings and footers are compared letter for letter, runs of blanks included, so any change
    // of wording or padding in the report shows up here.
    EXPECT_EQ(h[0], QStringLiteral(" Cash Sale Regsiter from  From 01/Mar/2019 to 03/Mar/2019"));
    EXPECT_EQ(h[1], QStringLiteral(" for Sale A/c CASH A/C"));
    EXPECT_EQ(h[4], QStringLiteral("Showing only those trasnactions which doesnot have MRD No."));
    EXPECT_EQ(h[5], QStringLiteral("For All Consultant"));
    const auto &f = rep.request.footers;
    EXPECT_EQ(f[0], QStringLiteral("tamt(x %) means taxable amount on x%"));
    EXPECT_EQ(f[1],
              QStringLiteral(
                  "<DOSFONT>Cash     -Sale         0.00  Return             0.00  Total           0.00"));
    EXPECT_EQ(f[3],
              QStringLiteral(
                  "<DOSFONT>     Recovery         40.00  Part Payment With Credit Bill            0.00"));
    EXPECT_EQ(f[4], QStringLiteral("<DOSFONT>   Total Cash          0.00"));
    // Net cash adds the recovery to the cash total: 0.00 + 40.00 = 40.00.
    EXPECT_EQ(f[5], QStringLiteral("<DOSFONT> Total NetCash        40.00"));

    // A return register names itself so; the registration number and patient name fill lines 3 and 4.
    o = period();
    // Registration number P3 belongs to a sale, so this register of returns has no bills. The
    // headings are filled all the same, since they come from the options and the patient name
    // passed in.
    o.include = RegisterInclude::Returns;
    o.consultant = QStringLiteral("DR1");
    o.ipdLink = true;
    o.regNo = QStringLiteral("P3");
    const RegisterReport ret = saleRegisterReport(run(o), o, {}, QStringLiteral("SHYAM"));
    EXPECT_EQ(ret.request.headings[0],
              QStringLiteral("Sale Return Regsiter from  From 01/Mar/2019 to 03/Mar/2019"));
    EXPECT_EQ(ret.request.headings[2], QStringLiteral("Registration No : P3"));
    EXPECT_EQ(ret.request.headings[3], QStringLiteral("Patient Name : SHYAM"));
    EXPECT_EQ(ret.request.headings[5], QStringLiteral("For selected Consultant DR1"));
}

TEST_P(SaleRegisterPrintTest, TheTextOutputTotalsEqualTheScreen)
{
    const SaleRegisterOptions o = period();
    const SaleRegisterResult r = run(o);
    SaleRegisterWidths w;
    w.cashSale = 10;
    w.creditSale = 10;
    RegisterReport rep = saleRegisterReport(r, o, w);
    // The report takes over the four bill rows and leaves out the table's day and grand totals,
    // which would otherwise be added a second time when the renderer sums the columns.
    ASSERT_EQ(rep.rows.recordCount(), 4);
    QStringList vars;
    for (const ReportColumn &c : rep.request.columns)
        vars << c.varname;
    // The tax rate columns are named after their index in the table, so fld23 is column 23. The
    // sums below are paired up on that basis.
    EXPECT_EQ(vars, (QStringList{"billno", "name", "amt", "staxamt", "netamt", "CAsh", "Credit", "fld23",
                                 "fld24", "fld25", "fld26"}));
    EXPECT_EQ(rep.request.group, QStringLiteral("saleac"));
    // Sorted by day, then sales before returns, then bill number.
    QStringList order;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
        order << rep.rows.text(QStringLiteral("billno"));
    EXPECT_EQ(order, (QStringList{"S1", "R1", "S2", "S3"}));

    LabelColl totals;
    // The returned lines are not needed here; the call is made to have totals filled. It must
    // follow the loop above safely, which it does by moving back to the first row.
    rendered(rep, totals);
    const RegisterRow &grand = *r.table.grandTotal();
    // The first element fixes the type as a pair of const char * and int, and the braced ones
    // after it convert to that; the int casts keep the column constants from deducing another
    // type. The sums are floating point, hence the tolerance.
    for (const auto &[var, col] : {std::pair{"netamt", int(salecol::NetAmt)},
                                   {"amt", int(salecol::Amount)},
                                   {"CAsh", int(salecol::CashSale)},
                                   {"fld23", 23},
                                   {"fld26", 26}})
        EXPECT_NEAR(totals.at(QString::fromLatin1(var)).gtot, r.table.amount(grand, col), 0.001) << var;
}

// The printed text keeps every letter of the footer lines written in the plain font, and names days in
// the short form, never as stored date-times.
TEST_P(SaleRegisterPrintTest, PrintedFootersAndDaysReadAsWritten)
{
    const SaleRegisterOptions o = period();
    RegisterReport rep = saleRegisterReport(run(o), o, {});
    LabelColl totals;
    const QStringList lines = rendered(rep, totals);
    const QString text = lines.join(QLatin1Char('\n'));
    // The run of five blanks has to survive the printer, as it lines the figures up under one
    // another.
    EXPECT_TRUE(text.contains(QStringLiteral("Cash     -Sale"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Credit   -Sale"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("2019-03-0"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("00:00:00"))) << qPrintable(text);
}

// One register in every output, each read back by a reader of its own: the printed text, the PDF through
// pdftotext, the workbook through its XML, the RTF through the RTF reader and the HTML as text. Each holds
// the title, every bill, the grand total of the net amounts and the cash line of the footer.
TEST_P(SaleRegisterPrintTest, EveryOutputReadsBackTheSameRegister)
{
    const SaleRegisterOptions o = period();
    const SaleRegisterResult r = run(o);
    // Taken from the table, not from a report, so each output is measured against the same
    // independent figure.
    const QString grand =
        fmtAmount(r.table.amount(*r.table.grandTotal(), salecol::NetAmt), {.kind = 2, .showZero = true});
    const QDir home(appFolder());
    // Returns standard output alone. A program that is absent or does not start gives an empty
    // text, and the searches in it then fail.
    const auto tool = [](const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Builds a new report for each kind, because writing one moves through its rows and works on
    // its totals; sharing them would let one output affect the next.
    const auto read = [&](const QString &kind) -> QString {
        RegisterReport rep = saleRegisterReport(r, o, {});
        rep.request.rs = &rep.rows;
        rep.rows.moveFirst();
        LabelColl totals = LabelColl::build(rep.request.columns);
        if (kind == QLatin1String("text")) return rendered(rep, totals).join(QLatin1Char('\n'));
        if (kind == QLatin1String("pdf")) {
            const QString path = home.filePath(QStringLiteral("register.pdf"));
            writePdfColumnReport(rep.request, totals, path);
            // "-layout" keeps words in their places on the page, and the final "-" sends the text
            // to standard output instead of a file.
            return tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        }
        // A workbook is a zip archive that keeps texts and cell values in separate parts, so both
        // are unpacked and joined: bill numbers are found in the shared strings and the grand
        // total in the sheet.
        if (kind == QLatin1String("excel")) {
            const QString path =
                writeReportFile(rep.request, totals, ExportKind::Excel, QStringLiteral("register.xlsx"));
            return tool(QStringLiteral("unzip"),
                        {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}) +
                   tool(QStringLiteral("unzip"),
                        {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        }
        const bool rtf = kind == QLatin1String("rtf");
        const QString path =
            writeReportFile(rep.request, totals, rtf ? ExportKind::Rtf : ExportKind::Html,
                            rtf ? QStringLiteral("register.rtf") : QStringLiteral("register.html"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
        return rtf ? rtfPlainText(QString::fromLatin1(f.readAll())) : QString::fromUtf8(f.readAll());
    };
    for (const QString kind : {"text", "pdf", "excel", "rtf", "html"}) {
        SCOPED_TRACE(qPrintable(kind));
        const QString out = read(kind);
        for (const char *bill : {"S1", "R1", "S2", "S3"})
            EXPECT_TRUE(out.contains(QLatin1String(bill))) << bill << "\n" << qPrintable(out);
        EXPECT_TRUE(out.contains(QStringLiteral("01/Mar/2019"))) << qPrintable(out);
        // The sheet holds a bare number instead of formatted text, so thousands separators and
        // trailing zeros are stripped before the search: 505.50 is looked up as 505.5.
        if (kind == QLatin1String("excel"))
            EXPECT_TRUE(out.contains(QStringLiteral("<v>%1</v>")
                                         .arg(QString(grand)
                                                  .remove(QLatin1Char(','))
                                                  .remove(QRegularExpression(QStringLiteral("\\.?0+$"))))))
                << qPrintable(grand) << "\n"
                << qPrintable(out);
        else
            EXPECT_TRUE(out.contains(grand)) << qPrintable(grand) << "\n" << qPrintable(out);
        // The number of blanks between the words may differ from one output to another, so any run
        // of white space is accepted.
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Cash\\s+-Sale")))) << qPrintable(out);
    }
}

TEST_P(SaleRegisterPrintTest, TheSummaryPrintsOneLinePerDay)
{
    SaleRegisterOptions o = period();
    o.summary = true;
    RegisterReport rep = saleRegisterReport(run(o), o, {});
    ASSERT_EQ(rep.rows.recordCount(), 3);
    EXPECT_EQ(rep.request.columns.first().varname, QStringLiteral("dt"));
    // Eleven characters is the exact length of a day such as 01/Mar/2019.
    EXPECT_EQ(rep.request.columns.first().length, 11);
    EXPECT_TRUE(rep.request.group.isEmpty());
    QList<double> nets;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
        nets << rep.rows.number(QStringLiteral("netamt"));
    // One record per day and no record for the grand total, whose 505.5 would otherwise follow as
    // a fourth value.
    EXPECT_EQ(nets, (QList<double>{124, 329, 52.5}));
}

TEST_P(SaleRegisterPrintTest, ARegisterWithoutBillsSaysNoDataFound)
{
    SaleRegisterOptions o = period();
    o.from = o.to = march(20);
    const SaleRegisterResult r = run(o);
    // A period without bills still yields the grand total row, so an empty register cannot be
    // recognised by an empty table.
    ASSERT_EQ(r.table.rows().size(), 1);
    RegisterReport rep = saleRegisterReport(r, o, {});
    // The refusal comes as an outcome that is not done and carries the notice; the report itself
    // was built without complaint.
    const Outcome sent = sendRegisterReport(2, rep);
    EXPECT_FALSE(sent.done);
    EXPECT_EQ(noticeTexts(sent), QStringList{QStringLiteral("No Data Found")});
}

// A bill without a party name shows its ledger's name wherever it stands: the names are read after the
// bills, so no bill after an unnamed one is lost (a look-up between the rows ends a streamed result early).
class SaleRegisterNamesTest : public RegistersTest {};

TEST_P(SaleRegisterNamesTest, EveryBillIsListedWhereverTheUnnamedOnesStand)
{
    // Each bill gets a ledger of its own, so a name taken from the wrong ledger shows up as well
    // as a missing one.
    for (int n = 1; n <= 5; ++n)
        addLedger(QStringLiteral("L%1").arg(n), QStringLiteral("LEDGER %1").arg(n));
    const struct {
        const char *name;
        QSet<int> unnamed;
    } cases[] = {{"all named", {}},
                 {"none named", {1, 2, 3, 4, 5}},
                 {"the first unnamed", {1}},
                 {"the last unnamed", {5}},
                 {"one in the middle", {3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the numbers B1 to B5, so bills and lines of the previous case must be
        // gone before the next is planted.
        plantStock([&] { conn().execute(QStringLiteral("delete from billtr")); });
        conn().execute(QStringLiteral("delete from bill"));
        QStringList expectedNames;
        for (int n = 1; n <= 5; ++n) {
            const bool unnamed = c.unnamed.contains(n);
            addBill({.billNo = QStringLiteral("B%1").arg(n),
                     .date = march(2, 8 + n),
                     .ramt = 10.0 * n,
                     .gtot = 10.0 * n,
                     .amt = 10.0 * n,
                     .acode = QStringLiteral("L%1").arg(n),
                     .party = unnamed ? QString() : QStringLiteral("PARTY %1").arg(n)});
            addLine(QStringLiteral("B%1").arg(n), QStringLiteral("SA"), 10.0 * n, 5, 10.0 * n);
            expectedNames << (unnamed ? QStringLiteral("LEDGER %1") : QStringLiteral("PARTY %1")).arg(n);
        }
        SaleRegisterOptions o;
        o.from = march(1, 0);
        o.to = march(3, 0);
        o.withTime = false;
        const std::optional<SaleRegisterResult> r = runSaleRegister(o);
        ASSERT_TRUE(r.has_value());
        QStringList bills, names;
        for (const RegisterRow &row : r->table.rows())
            if (row.kind == RegisterRowKind::Bill) {
                bills << r->table.text(row, salecol::BillNo);
                names << r->table.text(row, salecol::Name).trimmed();
            }
        EXPECT_EQ(bills, (QStringList{"B1", "B2", "B3", "B4", "B5"}));
        EXPECT_EQ(names, expectedNames);
        // 10 + 20 + 30 + 40 + 50, whichever names are missing: a lost bill would show in the sum
        // too.
        EXPECT_DOUBLE_EQ(r->cashSale, 150);
    }
}

// A TEST_P suite runs once it is instantiated with parameters, and a derived fixture is a suite of
// its own that does not take over the base's tests. Each of the three fixtures therefore has its
// own line, and a new one needs the same.
DRAV_DB_TEST_KINDS(SaleRegisterTest);
DRAV_DB_TEST_KINDS(SaleRegisterNamesTest);
DRAV_DB_TEST_KINDS(SaleRegisterPrintTest);

} // namespace
