// The item-line registers read back from every output: the transaction register and the detailed sale
// report keep each line's fractional quantity, its rate to the third place and its amount to the paisa,
// and their days read as the text print names them.
#include "ReadBack.h"
#include "TxRegsFixture.h"

#include "core/db/Recordset.h"
#include "reports/outputs/GridReport.h"
#include "reports/registers/SaleAnalysis.h"
#include "reports/registers/TransactionRegister.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace drav;
using namespace drav::test;

namespace {

// Holds four records, three lines of a sale on 1 March and one of a return on 2 March; the record
// counts and the day checks in the tests depend on that.
class TxReadBackTest : public TxRegsTest {
protected:
    void SetUp() override
    {
        TxRegsTest::SetUp();
        // An ASSERT that fails in the base set-up returns from that function alone, so it has to
        // be looked for here before any rows are written.
        if (HasFatalFailure()) return;
        addGroup("G1", "Tablets");
        addItem("A", "Aspirin", "G1", 10);
        addItem("C", "Cotton Roll", "G1", 0.004);
        addLedger("P1", "Party One");
        // The bill amount is the sum of its lines, 30.88 + 5 + 1234567.89 = 1234603.77. The party
        // names hold an apostrophe, an ampersand and a rupee sign, characters an output may have
        // to escape or encode.
        addBill({.billNo = "S1",
                 .date = march(1, 10),
                 .ramt = 1234603.77,
                 .amt = 1234603.77,
                 .acode = "P1",
                 .party = QStringLiteral("O'Brien & Sons \u20b9")});
        // Quantities of 2.5 and 1000 at 12.35 and 0.005, and a seven-digit line.
        const struct {
            const char *icode;
            double qty, amt, rate;
        } lines[] = {{"A", 2.5, 30.88, 12.35}, {"C", 1000, 5, 0.005}, {"A", 1, 1234567.89, 1234567.89}};
        int sno = 0;
        for (const auto &l : lines)
            addItemLine({.billNo = "S1",
                         .date = march(1, 10),
                         .icode = QString::fromLatin1(l.icode),
                         .qty = l.qty,
                         .amt = l.amt,
                         .rate = l.rate,
                         .acode = "P1",
                         .sno = ++sno});
        addBill({.billNo = "R1",
                 .tc = "SR",
                 .date = march(2, 9),
                 .ramt = 6.18,
                 .amt = 6.18,
                 .acode = "P1",
                 .party = QStringLiteral("A & B's Medicos")});
        // Half of 12.35 is 6.175, kept as 6.18. The return is stored with positive figures; its
        // minus sign comes from the register.
        addItemLine({.billNo = "R1",
                     .tc = "SR",
                     .date = march(2, 9),
                     .icode = "A",
                     .qty = 0.5,
                     .amt = 6.18,
                     .rate = 12.35,
                     .acode = "P1"});
    }
    // The register of sales and returns by day, its columns as the form lists them.
    RegisterReport dateWiseRegister(TxRegisterPrint print) const
    {
        TxRegisterOptions o;
        o.tc = QStringLiteral("SA");
        o.order = QStringLiteral("DATE WISE");
        o.from = QDate(2019, 3, 1);
        o.to = QDate(2019, 3, 2);
        o.includeReturns = true;
        RegisterReport rep = txRegisterReport(runTxRegister(o), print);
        rep.request.rs = &rep.rows;
        return rep;
    }
    // A fixture object is made for each test, so the folder is new each time and is removed
    // afterwards; the outputs within a test share it.
    QTemporaryDir m_dir;
};

TEST_P(TxReadBackTest, TheTransactionRegisterKeepsQuantitiesRatesAndPaiseInEveryOutput)
{
    TxRegisterPrint print;
    print.columns = loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"));
    for (int c : {txcol::PartyName, txcol::ItemName})
        print.columns.printWidth[c] = 22;
    // With its separators the largest amount, 12,34,567.89, takes 12 characters, more than the
    // default amount width of 10.
    for (int c : {txcol::Qty, txcol::Rate, txcol::Amount})
        print.columns.printWidth[c] = 14;
    for (const Output output : allOutputs()) {
        SCOPED_TRACE(outputName(output));
        // The report is built again for each output, so a cursor position or setting left by one
        // cannot reach the next.
        RegisterReport rep = dateWiseRegister(print);
        ASSERT_EQ(rep.rows.recordCount(), 4);
        const QStringList lines = readBack(output, rep.request, m_dir.path());
        expectEveryRecord(output, lines, rep.request);
        const QString all = lines.join(QLatin1Char('\n'));
        for (const char *day : {"01/Mar/2019", "02/Mar/2019"})
            EXPECT_TRUE(all.contains(QString::fromLatin1(day))) << day << "\n" << all.toStdString();
        // A midnight time in the text would mean a day was written as a date with its time.
        EXPECT_FALSE(all.contains(QStringLiteral("00:00:00"))) << all.toStdString();
    }
}

TEST_P(TxReadBackTest, TheDetailedSaleReportKeepsItsQuantitiesAndItsDays)
{
    SaleReportOptions o;
    o.from = QDate(2019, 3, 1);
    o.to = QDate(2019, 3, 2);
    const SaleReportResult result = runSaleReport(o);
    SaleReportWidths w;
    w.name = w.item = 22;
    w.qty = w.amount = 14;
    for (const Output output : allOutputs()) {
        SCOPED_TRACE(outputName(output));
        RegisterReport rep = saleReportPrint(result, w, false);
        // The request reads its records through rs, so rep has to stay alive and in place until
        // the read-back and its checks are done.
        rep.request.rs = &rep.rows;
        ASSERT_EQ(rep.rows.recordCount(), 4);
        const QStringList lines = readBack(output, rep.request, m_dir.path());
        expectEveryRecord(output, lines, rep.request);
        // The pattern is anchored because the report's title names both dates too. Lines with
        // nothing but the day are counted, and there must be exactly one for each day.
        for (const char *day : {"01/Mar/2019", "02/Mar/2019"})
            EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\s*%1\\s*$").arg(QLatin1String(day))))
                          .size(),
                      1)
                << day << "\n"
                << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// The grid viewer shows each line's quantity, rate and amount with the decimals they hold.
TEST_P(TxReadBackTest, TheGridViewerKeepsQuantitiesRatesAndPaise)
{
    TxRegisterPrint print;
    print.columns = loadTxRegisterColumns(QStringLiteral("SA"), QStringLiteral("DATE WISE"));
    RegisterReport rep = dateWiseRegister(print);
    QStringList cells;
    // The first three cells are the bill number, description and party, so mid(3) leaves quantity,
    // rate and amount. Rows of other kinds, such as group heads, are skipped. A return is negative
    // in quantity and amount while its rate stays positive.
    for (const GridRow &row : buildGridReport(rep.request).rows)
        if (row.kind == GridRow::Kind::Record) cells << row.cells.mid(3).join(QLatin1Char('|'));
    // A bill's lines in the order it holds them.
    EXPECT_EQ(cells, (QStringList{"2.50|12.35|30.88", "1,000.00|0.005|5.00", "1.00|12,34,567.89|12,34,567.89",
                                  "-0.50|12.35|-6.18"}));
}

DRAV_DB_TEST_KINDS(TxReadBackTest);

} // namespace
