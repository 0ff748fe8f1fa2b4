/*
 * Runs three registers, the detailed sale report, the tax break-up and the concession register,
 * against stored bills and checks their lines, totals and printed text. SetUp stores bills for 1
 * and 2 March 2019; a test picks a date range, runs a register and compares the result, and most
 * then pass it to the matching print function. The concession tests add bills on 5 and 6 March,
 * outside the range the other tests ask for, so the two sets do not mix.
 */
#include "TxRegsFixture.h"

#include "reports/registers/SaleAnalysis.h"

using namespace drav;
using namespace drav::test;

namespace {

class SaleAnalysisTest : public TxRegsTest {
protected:
    void SetUp() override
    {
        TxRegsTest::SetUp();
        addItem("A", "Aspirin", "", 0);
        addLedger("P1", "Party One");
        addBill({.billNo = "S1", .date = march(1), .party = "D'Souza", .patType = "IPD", .gross = 150});
        addItemLine({.billNo = "S1",
                     .date = march(1),
                     .icode = "A",
                     .qty = 2,
                     .amt = 100,
                     .taxableAmt = 95.24,
                     .taxAmt = 4.76,
                     .taxRate = 5});
        addItemLine({.billNo = "S1",
                     .date = march(1),
                     .icode = "A",
                     .qty = 1,
                     .amt = 50,
                     .sno = 2,
                     .taxableAmt = 44.64,
                     .taxAmt = 5.36,
                     .taxRate = 12});
        addBill({.billNo = "R1", .tc = "SR", .date = march(1, 12), .party = "Ram"});
        addItemLine({.billNo = "R1",
                     .tc = "SR",
                     .date = march(1, 12),
                     .icode = "A",
                     .qty = 1,
                     .amt = 30,
                     .taxableAmt = 28.57,
                     .taxAmt = 1.43,
                     .taxRate = 5});
        // Bill type R makes this the one credit bill of the set. Item ZZ is not among the items
        // added above and the rate of 5.001 is a hair off 5, so the bill shows that an unknown
        // item still lists and how close rates are grouped.
        addBill({.billNo = "S2", .date = march(2), .billType = "R", .party = "Sita"});
        addItemLine({.billNo = "S2",
                     .date = march(2),
                     .icode = "ZZ",
                     .qty = 4,
                     .amt = 200,
                     .taxableAmt = 10,
                     .taxAmt = 0.5,
                     .taxRate = 5.001});
        // A blank bill type has to count as cash. The time 23:59:30 lies in the last minute of the
        // range, so an upper bound of midnight at the start of 2 March would lose this bill.
        addBill({.billNo = "S3", .date = march(2, 23, 59, 30), .billType = "", .party = "Tom"});
        addItemLine({.billNo = "S3",
                     .date = march(2, 23, 59, 30),
                     .icode = "A",
                     .qty = 1,
                     .amt = 20,
                     .taxableAmt = 19.05,
                     .taxAmt = 0.95,
                     .taxRate = 5});
        // A purchase numbered like a sale adds nothing anywhere.
        addBill({.billNo = "S1", .tc = "PU", .date = march(1), .party = "VENDOR"});
        addItemLine({.billNo = "S1",
                     .tc = "PU",
                     .date = march(1),
                     .icode = "A",
                     .qty = 9,
                     .amt = 999,
                     .taxableAmt = 900,
                     .taxAmt = 99,
                     .taxRate = 18});
    }
    SaleReportOptions options() const
    {
        SaleReportOptions o;
        o.from = QDate(2019, 3, 1);
        o.to = QDate(2019, 3, 2);
        // The percent feeds the net tax and does not choose lines: with 5 set, the 12 percent line
        // of S1 is still listed.
        o.taxPercent = QStringLiteral("5");
        return o;
    }
};

TEST_P(SaleAnalysisTest, DetailedSaleReportSignsFiltersAndNetTax)
{
    const SaleReportResult all = runSaleReport(options());
    QStringList lines;
    for (const SaleReportLine &l : all.lines)
        lines << QStringLiteral("%1 %2 %3").arg(l.billNo).arg(l.qty).arg(l.taxable);
    EXPECT_EQ(lines, (QStringList{"S1 2 100", "S1 1 50", "R1 -1 -30", "S2 4 200", "S3 1 20"}));
    EXPECT_DOUBLE_EQ(all.taxableTotal, 340);
    // Net tax is the percent from the options applied to the signed total, 340 x 5 / 100 = 17. It
    // is not the sum of the stored tax amounts, which would be 10.14.
    EXPECT_DOUBLE_EQ(all.netTax(), 17);

    struct Case {
        const char *name;
        std::function<void(SaleReportOptions &)> set;
        int lines;
    };
    // The counts are lines, not bills: cash takes both lines of S1 with R1 and S3, credit takes
    // S2, and together they make the full 5. The name filter ignores case.
    const Case cases[] = {
        {"cash", [](SaleReportOptions &o) { o.billType = RegisterBillType::Cash; }, 4},
        {"credit", [](SaleReportOptions &o) { o.billType = RegisterBillType::Credit; }, 1},
        {"sales", [](SaleReportOptions &o) { o.include = RegisterInclude::Sales; }, 4},
        {"returns", [](SaleReportOptions &o) { o.include = RegisterInclude::Returns; }, 1},
        {"a name with a quote", [](SaleReportOptions &o) { o.nameLike = QStringLiteral("d'sou"); }, 2},
        {"a wildcard typed is a character", [](SaleReportOptions &o) { o.nameLike = QStringLiteral("%"); },
         0},
        {"IPD", [](SaleReportOptions &o) { o.patType = QStringLiteral("IPD"); }, 2},
        {"the first day", [](SaleReportOptions &o) { o.to = o.from; }, 3},
    };
    for (const Case &c : cases) {
        SaleReportOptions o = options();
        c.set(o);
        EXPECT_EQ(runSaleReport(o).lines.size(), c.lines) << c.name;
    }

    RegisterReport rep = saleReportPrint(all, {}, false);
    EXPECT_EQ(rep.rows.recordCount(), 5);
    EXPECT_EQ(rep.request.footers[0], QStringLiteral("Net Tax to be Paid @ 5(%) : Rs 17.00"));
    EXPECT_EQ(rep.request.headings[0],
              QStringLiteral(" Detailed Sale Report from  01/Mar/2019 to  02/Mar/2019"));

    // The summary lists bills; its net tax line is left out.
    SaleReportOptions sum = options();
    sum.kind = SaleReportKind::Summarised;
    const SaleReportResult bills = runSaleReport(sum);
    EXPECT_EQ(bills.lines.size(), 4);
    EXPECT_DOUBLE_EQ(bills.lines[0].gross, 150);
    rep = saleReportPrint(bills, {}, false);
    EXPECT_TRUE(rep.request.footers[0].isEmpty());
}

// Rates are told apart by their text at two decimals: 5 and 5.001 both read 5.00 and share one
// pair of cells. 5.00 stands ahead of 12.00, an order that a plain text sort would reverse.
TEST_P(SaleAnalysisTest, TaxBreakupSharesRatesByTheirTextAndSignsReturns)
{
    TaxBreakupOptions o{QDate(2019, 3, 1), QDate(2019, 3, 2)};
    const TaxBreakupResult r = runTaxBreakup(o);
    EXPECT_EQ(r.rates, (QStringList{"5.00", "12.00"}));
    ASSERT_EQ(r.lines.size(), 4);
    EXPECT_EQ(r.lines[0].billNo, QStringLiteral("S1"));
    // A rate owns two neighbouring cells, taxable then tax, in the order of rates, so rate i sits
    // at 2i and 2i + 1.
    EXPECT_EQ(r.lines[0].rateCells, (QVector<double>{95.24, 4.76, 44.64, 5.36}));
    EXPECT_EQ(r.lines[1].rateCells, (QVector<double>{-28.57, -1.43, 0, 0}));
    EXPECT_EQ(r.lines[1].touched, (QVector<bool>{true, false}));
    EXPECT_EQ(r.lines[2].rateCells, (QVector<double>{10, 0.5, 0, 0}));

    o.daily = true;
    const TaxBreakupResult days = runTaxBreakup(o);
    ASSERT_EQ(days.lines.size(), 2);
    // The daily form adds a day's bills with their signs: 95.24 from S1 less 28.57 from R1 leaves
    // 66.67.
    EXPECT_NEAR(days.lines[0].rateCells[0], 95.24 - 28.57, 0.001);
    RegisterReport rep = taxBreakupPrint(days);
    QStringList caps;
    for (const ReportColumn &c : rep.request.columns)
        caps << c.caption;
    EXPECT_EQ(caps, (QStringList{"Date", "Tax Amount", "Net Amount", "Taxabale @ 5.00 %", "Tax @ 5.00 %",
                                 "Taxabale @ 12.00 %", "Tax @ 12.00 %"}));
}

// A bill is listed for a concession of its own or for an amount under a head the caller asked for.
// C1 has the first, C2 the second and C3 neither, so C3 must stay out of both runs.
TEST_P(SaleAnalysisTest, ConcessionRegisterListsBillsWithAConcessionOrAHead)
{
    conn().execute(QStringLiteral("insert into billhdma (code, name) values ('H1', 'Service')"));
    addBill({.billNo = "C1", .date = march(5), .gtot = 90, .acode = "P1"});
    addItemLine({.billNo = "C1", .date = march(5), .icode = "A", .qty = 2, .rate = 50, .taxRate = 0});
    conn().execute(QStringLiteral("update billtr set discp = 10 where billno = 'C1'"));
    addBill({.billNo = "C2", .date = march(5), .billType = "R", .party = "D'Souza"});
    addItemLine({.billNo = "C2", .date = march(5), .icode = "A", .qty = 1, .rate = 10});
    addHead("C2", "SA", "H1", 7);
    addBill({.billNo = "C3", .date = march(5), .billType = ""});
    addItemLine({.billNo = "C3", .date = march(5), .icode = "A", .qty = 1, .rate = 10});

    ConcessionOptions o{QDate(2019, 3, 5), QDate(2019, 3, 5)};
    const ConcessionResult none = runConcessionRegister(o);
    ASSERT_EQ(none.lines.size(), 1);
    EXPECT_EQ(none.lines[0].name, QStringLiteral("Party One"));
    EXPECT_DOUBLE_EQ(none.lines[0].concession, 10);
    EXPECT_DOUBLE_EQ(none.lines[0].gross, 100);

    // Heads keep their slot: the code put in slot 1 brings its sum back in slot 1 of the total,
    // with slot 0 left unset.
    o.heads[1] = QStringLiteral("H1");
    const ConcessionResult all = runConcessionRegister(o);
    ASSERT_EQ(all.lines.size(), 2);
    EXPECT_EQ(all.lines[1].name, QStringLiteral("D'Souza"));
    EXPECT_DOUBLE_EQ(all.total().heads[1], 7);
    // The two bill types run apart must give as many bills as they do together; a bill that fell
    // under neither type, or under both, would break the sum.
    int split = 0;
    for (RegisterBillType t : {RegisterBillType::Cash, RegisterBillType::Credit}) {
        ConcessionOptions part = o;
        part.billType = t;
        split += int(runConcessionRegister(part).lines.size());
    }
    EXPECT_EQ(split, 2);

    RegisterReport rep = concessionPrint(all, {});
    EXPECT_EQ(rep.request.columns.last().caption, QStringLiteral("Service"));
    EXPECT_EQ(rep.request.headings[0],
              QStringLiteral("Sale Concession Report from  From 05/Mar/2019 to 05/Mar/2019"));
}

// A bill without a party name shows its ledger's name, found whatever the case of the code; a ledger
// missing from the masters shows its code and one without a name shows nothing.
TEST_P(SaleAnalysisTest, ConcessionRegisterNamesEachBillWithoutAPartyByItsLedger)
{
    // Leaves this ledger without a name, which K5 expects to read as empty text and not as the
    // code.
    conn().execute(QStringLiteral("insert into client (code) values ('NONAME')"));
    const struct {
        const char *billNo, *acode, *party, *name;
    } cases[] = {{"K1", "p1", "", "Party One"},
                 {"K2", "GONE", "", "GONE"},
                 {"K3", "P1", "Ram", "Ram"},
                 {"K4", "P1", "", "Party One"},
                 {"K5", "NONAME", "", ""}};
    for (const auto &k : cases) {
        addBill({.billNo = QString::fromLatin1(k.billNo),
                 .date = march(6),
                 .acode = QString::fromLatin1(k.acode),
                 .party = QString::fromLatin1(k.party)});
        addItemLine(
            {.billNo = QString::fromLatin1(k.billNo), .date = march(6), .icode = "A", .qty = 1, .rate = 10});
    }
    // A bill without a concession or a requested head is not listed, so the K bills need this
    // before the register runs.
    conn().execute(QStringLiteral("update billtr set discp = 10 where billno like 'K%'"));

    const ConcessionResult res = runConcessionRegister({QDate(2019, 3, 6), QDate(2019, 3, 6)});
    QStringList got, want;
    for (const ConcessionLine &l : res.lines)
        got << l.billNo + QLatin1Char(' ') + l.name;
    for (const auto &k : cases)
        want << QString::fromLatin1(k.billNo) + QLatin1Char(' ') + QString::fromLatin1(k.name);
    EXPECT_EQ(got, want);
}

// TEST_P bodies run only for a suite that has been instantiated, so a new fixture class needs a
// line like this one.
DRAV_DB_TEST_KINDS(SaleAnalysisTest);

} // namespace
