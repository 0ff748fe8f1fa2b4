/*
 * Builds the rows and the report job of a printed ledger account from one seeded account and
 * checks them field by field and against golden text files. The fixture posts the bills and
 * entries and loads the ledger before each test body runs, so a test changes only options,
 * settings or the opening figure and then builds. Rows come from buildLedgerReportRows, while
 * buildLedgerReport fills a whole job with columns, headings, footers and rows. The golden files
 * hold the text made by the dump helper, so a change to that helper's format changes what they
 * must contain.
 */
#include "LedgerFixture.h"

#include "accounts/ledger/LedgerLines.h"
#include "accounts/ledger/LedgerOptions.h"
#include "core/format/NumberFormat.h"
#include "reports/ledger/LedgerBillDetails.h"
#include "reports/ledger/LedgerReport.h"
#include "reports/ledger/LedgerReportRows.h"
#include "support/Rows.h"

namespace drav::test {
namespace {

// The rows of a print as plain text: one head line per row, then its Particulars lines indented.
QString dump(const LedgerReportRows &built)
{
    QString out;
    for (const LedgerReportRow &r : built.rows) {
        // An invalid date prints as an empty field, so a row without a date still has its six
        // fields.
        out +=
            QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                .arg(r.sno)
                .arg(r.bdate.isValid() ? fmtDate(r.bdate.date(), QStringLiteral("dd/MMM/yyyy")) : QString(),
                     r.billno, plainNumber(r.debit), plainNumber(r.credit), plainNumber(r.amt));
        // Brackets around each line make blanks at its ends visible in the golden text. An empty
        // wtype still gives one "[]" line, because splitting an empty string yields one empty
        // part.
        QStringList lines = r.wtype.split(QStringLiteral("\r\n"));
        for (const QString &l : lines)
            out += QStringLiteral("  [") + l + QStringLiteral("]\n");
    }
    // The flag belongs to the whole print, so it stands once after the last row, and only when
    // set.
    if (built.fixedPitch) out += QStringLiteral("(fixed pitch)\n");
    return out;
}

void expectReportGolden(const QString &name, const QString &text)
{
    expectGolden(QStringLiteral(DRAV_LEDGER_GOLDEN_DIR "/") + name, text);
}

// Each test gets its own seeded account A1 and a ledger already read from it. Totals, row
// positions and golden texts in the tests depend on these rows, so a posting added here shifts
// them.
class LedgerReportTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        addAccount(QStringLiteral("A1"), QStringLiteral("Ramesh Traders"));
        // The blanks around the first address line are deliberate: the headings test expects "12
        // Mall Road" without them.
        conn().execute(QStringLiteral(
            "update CLIENT set addr1 = ' 12 Mall Road ', addr2 = 'Ludhiana' where code = 'A1'"));
        // Group ZZ of item I3 gets no row here, so the tests expect its bare code where the other
        // groups show a name: "Tablets,Syrups,ZZ".
        conn().execute(
            QStringLiteral("insert into igroup (code, name) values ('G1','Tablets'), ('G2','Syrups')"));
        for (const auto &[code, name, grp] :
             {std::tuple{"I1", "Para", "G1"}, std::tuple{"I2", "Cough", "G2"}, std::tuple{"I3", "Odd", "ZZ"}})
            rows::item(code).name(name).grp(grp).insert(conn());
        rows::bill("B1", "SA")
            .set({{"ramt", 1226.5},
                  {"transport", "Fast Cargo"},
                  {"girno", "GR55"},
                  {"girdate", "2019-04-04 00:00:00"},
                  {"girto", "Delhi"},
                  {"pvtmark", "PM1"}})
            .insert(conn());
        // The descriptions cover a text of 40 characters, one with its own line breaks and a short
        // one; only the first item has a second quantity.
        const struct {
            const char *icode, *desc;
            double qty, rate, amt, qty2;
        } items[] = {{"I1", "Paracetamol 500 tablets strip of fifteen", 10, 12.5, 125, 2},
                     {"I2", "Cough syrup\r\n100 ml bottle\r\nsugar free", 3, 350, 1050, 0},
                     {"I3", "Cotton", 1, 1.5, 1.5, 0}};
        for (const auto &l : items)
            rows::billtr("B1", "SA", l.icode)
                .desc(l.desc)
                .qty(l.qty)
                .rate(l.rate)
                .amt(l.amt)
                .set("qty2", l.qty2)
                .insert(conn());
        conn().execute(QStringLiteral(
            "insert into billhdma (code, name) values ('STAX','Sale Tax'), ('DISC','Discount'), "
            "('FRT','Freight')"));
        // FRT is left without a position on purpose, and DISC comes before STAX although the
        // bill's heads are written the other way round.
        conn().execute(
            QStringLiteral("insert into billhduse (bcode, pos, tc) values ('DISC',1,'SA'), ('STAX',2,'SA')"));
        // Five heads go in, but the print order test expects three: EXDUTYRT and ZERO, which have
        // no name in billhdma, are not listed. The small 'd' checks that the side is read in
        // either case.
        conn().execute(QStringLiteral(
            "insert into billhd (billno, tc, hcode, amtval, amtp, drcr) values "
            "('B1','SA','STAX',61.5,12.5,'C'), ('B1','SA','DISC',11.5,1,'d'), "
            "('B1','SA','FRT',20,0,'C'), ('B1','SA','EXDUTYRT',9,0,'C'), ('B1','SA','ZERO',0,0,'C')"));
        post("A1", "1900-01-01 00:00:00", "D", 300, "O1", "OP",
             {{"narr2", "Opening difference"}, {"narr", "b/f"}});
        post("A1", "2019-04-05 10:00:00", "D", 1226.5, "S1", "SA",
             {{"billno", "B1"},
              {"cacode", "SALES"},
              {"narr2", "Sales Account"},
              {"narr", " Being goods sold "}});
        post("A1", "2019-04-09 10:00:00", "C", 1000, "R1", "BR",
             {{"narr2", "State Bank"},
              {"narr", "Part payment"},
              {"chqno", "456"},
              {"chqdt", "2019-04-08 00:00:00"},
              {"bank", "PNB"}});
        // Neither of these two postings gets a report row: Z0 has a zero amount and L1 falls after
        // the period's last day.
        post("A1", "1900-01-01 00:00:00", "C", 0, "Z0", "JV");
        post("A1", "2019-05-02 00:00:00", "C", 5, "L1", "JV");
        LedgerQuery q;
        q.acode = QStringLiteral("A1");
        // Starting on 1900-01-01 makes O1 an entry of the period; a later start would carry its
        // 300 in the opening.
        q.from = day("1900-01-01");
        q.to = day("2019-04-30");
        ledger = loadLedger(q, &conn());
    }
    LedgerAccount ledger;
};

TEST_P(LedgerReportTest, PrintTypesOneAndTwo)
{
    LedgerOptions o = loadLedgerOptions();
    EXPECT_EQ(o.printType, 1);
    EXPECT_TRUE(o.counterAccount && o.chequeDetails && !o.narration);
    expectReportGolden(QStringLiteral("type1.txt"),
                       dump(buildLedgerReportRows(ledger, o, 1, false, &conn())));
    o.printType = 2;
    o.narration = true;
    expectReportGolden(QStringLiteral("type2.txt"), dump(buildLedgerReportRows(ledger, o, 1, true, &conn())));
    // A negative opening balance in type 2 stands in the credit column.
    ledger.opening = -300;
    // With unit 100 the opening of -300 becomes 3 on the credit side, so sign and scaling are
    // checked together.
    const LedgerReportRows neg = buildLedgerReportRows(ledger, o, 100, false, &conn());
    EXPECT_DOUBLE_EQ(neg.rows.first().credit, 3);
    EXPECT_DOUBLE_EQ(neg.rows.first().debit, 0);
}

TEST_P(LedgerReportTest, BillDetailsFitSixtyThreeCharacters)
{
    setTun("syIMBALFL2", "Y");
    setTun("syimblfl2ca", "Box");
    setTun("SYimdecimal", "3");
    setTun("SYimrtdecim", "2");
    LedgerOptions o = loadLedgerOptions();
    o.allDetails = o.saleDetails = o.itemGroups = o.transport = o.narration = true;
    o.amountPerItem = true;
    const LedgerReportRows built = buildLedgerReportRows(ledger, o, 1, false, &conn());
    EXPECT_TRUE(built.fixedPitch);
    // The limit holds for each printed line, not for the whole wtype, so the text is split first.
    for (const LedgerReportRow &r : built.rows)
        for (const QString &line : r.wtype.split(QStringLiteral("\r\n")))
            EXPECT_LE(line.size(), 63) << line.toStdString();
    expectReportGolden(QStringLiteral("billdetails.txt"), dump(built));

    // allDetails stays on, so this golden text still covers bill details, now without the amount
    // per item.
    o.amountPerItem = false;
    o.saleDetails = o.itemGroups = o.transport = o.narration = false;
    expectReportGolden(QStringLiteral("billdetails-noamounts.txt"),
                       dump(buildLedgerReportRows(ledger, o, 1, false, &conn())));
}

// A ledger of many bills prints each bill's details from reads of all its bills together, not several reads
// per entry: a year of a busy account has hundreds of thousands of bills.
TEST_P(LedgerReportTest, ManyBillsPrintTheirDetailsReadTogether)
{
    const int bills = 450; // more than one read's worth
    QList<RowBuilder> billRows, itemRows;
    QStringList headRows;
    for (int i = 0; i < bills; ++i) {
        const QString no = QStringLiteral("M%1").arg(i);
        billRows << rows::bill(no, "SA").set({{"ramt", 11}, {"transport", QStringLiteral("Van %1").arg(i)}});
        // Odd bills take I2 and even ones I1, so neighbouring bills differ in group: M7 must print
        // Syrups and M8 Tablets. Details handed to the wrong bill would show.
        itemRows << rows::billtr(no, "SA", i % 2 ? "I2" : "I1")
                        .desc(QStringLiteral("Item %1").arg(i))
                        .qty(1)
                        .rate(10)
                        .amt(10)
                        .set("qty2", 0);
        headRows << QStringLiteral("('M%1','SA','FRT',1,0,'C')").arg(i);
    }
    insertAll(conn(), billRows + itemRows);
    conn().execute(QStringLiteral("insert into billhd (billno, tc, hcode, amtval, amtp, drcr) values ") +
                   headRows.join(','));
    // The postings write the bill number with a small m while the bills have a capital M, so
    // details appear only if the match ignores case.
    for (int i = 0; i < bills; ++i)
        post("A1", "2019-04-20 10:00:00", "D", 11, QStringLiteral("V%1").arg(i), "SA",
             {{"billno", QStringLiteral("m%1").arg(i)}, {"cacode", "SALES"}, {"narr2", "Sales Account"}});
    LedgerQuery q;
    q.acode = QStringLiteral("A1");
    q.from = day("2019-04-01");
    q.to = day("2019-04-30");
    const LedgerAccount busy = loadLedger(q, &conn());
    LedgerOptions o = loadLedgerOptions();
    o.allDetails = o.saleDetails = o.itemGroups = o.transport = o.amountPerItem = true;

    // Counting starts after the ledger is loaded, so only the reads made while building the rows
    // are measured.
    const quint64 before = conn().statementCount();
    const LedgerReportRows built = buildLedgerReportRows(busy, o, 1, false, &conn());
    // One read per bill would already take over 450 statements.
    EXPECT_LE(conn().statementCount() - before, 20u);
    int checked = 0;
    for (const LedgerReportRow &r : built.rows) {
        // Skips the opening and closing rows and the fixture's own entries; the small m is the
        // entry's own spelling.
        if (!r.billno.startsWith(QLatin1Char('m'))) continue;
        const QString i = r.billno.mid(1);
        // The line breaks on both sides keep "Item 1" from matching "Item 10"; the blank after the
        // van number below does the same.
        EXPECT_TRUE(r.wtype.contains(QStringLiteral("\r\nItem %1\r\n").arg(i))) << qPrintable(r.billno);
        EXPECT_TRUE(r.wtype.contains(QStringLiteral("Van %1 ").arg(i))) << qPrintable(r.billno);
        EXPECT_TRUE(r.wtype.contains(QStringLiteral("Group Name : ") +
                                     (i.toInt() % 2 ? QStringLiteral("Syrups") : QStringLiteral("Tablets")) +
                                     QStringLiteral("\r\n")))
            << qPrintable(r.billno);
        EXPECT_TRUE(r.wtype.contains(QStringLiteral("Freight"))) << qPrintable(r.billno);
        EXPECT_TRUE(r.wtype.contains(QStringLiteral("G. Total"))) << qPrintable(r.billno);
        // Without this count the loop would pass even if no row matched.
        ++checked;
    }
    EXPECT_EQ(checked, bills);
    // The bill of the fixture keeps every detail among them.
    EXPECT_TRUE(built.rows.at(1).wtype.contains(QStringLiteral("Fast Cargo")));
    // Row 0 is the opening, which now carries O1, so row 1 is entry S1 with bill B1.
    EXPECT_TRUE(built.rows.at(1).wtype.contains(QStringLiteral("Group Name : Tablets,Syrups,ZZ")));
}

TEST_P(LedgerReportTest, BillHeadsInPrintOrder)
{
    const QList<BillPrintHead> heads = billPrintHeads(QStringLiteral("B1"), QStringLiteral("sa"), &conn());
    ASSERT_EQ(heads.size(), 3);
    EXPECT_EQ(heads.at(0).name, "Discount");
    EXPECT_EQ(heads.at(1).name, "Sale Tax");
    EXPECT_EQ(heads.at(2).name, "Freight"); // no position: after the others
    // Positions 1 and 2 are taken by Discount and Sale Tax, so the head without one gets the next
    // number.
    EXPECT_EQ(heads.at(2).pos, 3);
    EXPECT_EQ(billItemGroupNames(QStringLiteral("b1"), QStringLiteral("SA"), &conn()), "Tablets,Syrups,ZZ");
}

TEST_P(LedgerReportTest, ReportColumnsAndHeadings)
{
    LedgerPrintSetup setup;
    setup.accountCaption = QStringLiteral("Ramesh Traders(A1)");
    setup.periodCaption = QStringLiteral("01/Apr/2019 - 30/Apr/2019");
    setup.telephone = QStringLiteral("98140");
    // A width of "0" drops the Particulars column, as the captions below show, and "12.6" is
    // rounded to 13.
    setup.particularsWidth = QStringLiteral("0");
    setup.billNoWidth = QStringLiteral("12.6");
    LedgerReportJob job;
    buildLedgerReport(ledger, setup, job, &conn());
    QStringList captions;
    for (const ReportColumn &c : job.request.columns)
        captions << c.caption;
    EXPECT_EQ(captions.join(','), "Date,Billno,Debit,Credit,Balance");
    EXPECT_EQ(job.request.columns.at(1).length, 13);
    EXPECT_EQ(job.request.columns.at(2).gtotal, "Y");
    EXPECT_EQ(job.request.headings[0], "Ledger Account of Ramesh Traders(A1)");
    EXPECT_EQ(job.request.headings[1], " ( 01/Apr/2019 - 30/Apr/2019 )");
    EXPECT_EQ(job.request.headings[2], "Phone No. - 98140");
    EXPECT_EQ(job.request.headings[3], "12 Mall Road");
    EXPECT_EQ(job.request.headings[4], "Ludhiana");
    EXPECT_EQ(job.rows.recordCount(), 5); // opening, the undated opening posting, two entries, closing

    setTun("sylmprinty", "2");
    setTun("sylmhd1", "Dravolin Pharmacy");
    setTun("sylmhd3", "Third");
    setTun("sylmft8", "Signed");
    setup.letterType = true;
    // The same job is filled a second time, so the build must replace its columns: 4 are expected,
    // not 4 added to the earlier 5.
    buildLedgerReport(ledger, setup, job, &conn());
    EXPECT_EQ(job.request.columns.size(), 4);
    // Heading 3 from the settings now stands where the telephone line stood; the lists count from
    // 0, so sylmft8 is likewise footers[7].
    EXPECT_EQ(job.request.headings[2], "Third");
    EXPECT_EQ(job.request.footers[7], "Signed");
    ASSERT_TRUE(job.request.additionalHeader.has_value());
    EXPECT_EQ(job.request.additionalHeader->first(), "Dravolin Pharmacy");
}

DRAV_DB_TEST_KINDS(LedgerReportTest);

} // namespace
} // namespace drav::test
