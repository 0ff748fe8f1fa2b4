// Every register output read back as its reader reads it, row by row: the printed text, the PDF, the
// workbook, the HTML and the Word (RTF) file each hold every bill's texts, dates and figures as the
// register's own rows hold them, and the days as the text print names them.
#include "ReadBack.h"
#include "RegistersFixture.h"

#include "core/AppState.h"
#include "core/db/Recordset.h"
#include "reports/outputs/GridReport.h"
#include "reports/registers/SaleRegister.h"

#include <QTemporaryDir>

using namespace drav;
using namespace drav::test;

namespace {

class RegisterReadBackTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (HasFatalFailure()) return;
        // A seven-digit bill with paise, a bill of paise only, a return (its figures stand negative in the
        // register) and names with an apostrophe, an ampersand and the rupee sign.
        addBill({.billNo = "S1",
                 .date = march(1, 10),
                 .ramt = 1234567.89,
                 .gtot = 1234567.89,
                 .amt = 1234567.89,
                 .staxamt = 58789.04,
                 .party = QStringLiteral("O'Brien & Sons \u20b9")});
        addLine("S1", "SA", 1175778.85, 5, 1175778.85, 1);
        addBill({.billNo = "S2",
                 .date = march(1, 18),
                 .ramt = 30.88,
                 .gtot = 30.88,
                 .amt = 30.88,
                 .staxamt = 1.47,
                 .party = QStringLiteral("A & B Medicos")});
        addLine("S2", "SA", 29.41, 5, 12.35, 2.5);
        addBill({.billNo = "R1",
                 .tc = "SR",
                 .date = march(2, 9),
                 .ramt = 12.35,
                 .gtot = 12.35,
                 .amt = 12.35,
                 .staxamt = 0.59,
                 .party = QStringLiteral("Walk In's \u20b9")});
        addLine("R1", "SR", 11.76, 5, 12.35, 1);
    }

    RegisterReport saleRegister()
    {
        SaleRegisterOptions o;
        o.from = march(1, 0);
        o.to = march(3, 0);
        o.withTime = false;
        std::optional<SaleRegisterResult> r = runSaleRegister(o);
        EXPECT_TRUE(r.has_value());
        SaleRegisterWidths w;
        w.name = 22;
        w.amount = w.staxAmt = w.netAmt = w.taxable = w.tax = 14;
        m_result = *r;
        RegisterReport rep = saleRegisterReport(m_result, o, w);
        rep.request.rs = &rep.rows;
        return rep;
    }

    SaleRegisterResult m_result;
    QTemporaryDir m_dir;
};

TEST_P(RegisterReadBackTest, EveryOutputHoldsEveryBillWithItsPaiseNamesAndDays)
{
    for (const Output output : allOutputs()) {
        SCOPED_TRACE(outputName(output));
        RegisterReport rep = saleRegister();
        ASSERT_EQ(rep.rows.recordCount(), 3);
        const QStringList lines = readBack(output, rep.request, m_dir.path());
        expectEveryRecord(output, lines, rep.request);
        const QString all = lines.join(QLatin1Char('\n'));
        // Each day heads its bills as the text print names it, never as a stored date-time.
        for (const char *day : {"01/Mar/2019", "02/Mar/2019"})
            EXPECT_TRUE(
                lines.contains(QString::fromLatin1(day)) ||
                lines.filter(QRegularExpression(QStringLiteral("^\\s*%1\\s*$").arg(QLatin1String(day))))
                        .size() == 1)
                << day << "\n"
                << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("00:00:00"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("2019-03-0"))) << all.toStdString();
    }
}

// The grid viewer heads each day as the text print names it and shows every figure with its paise.
TEST_P(RegisterReadBackTest, TheGridViewerHeadsTheDaysAsPrintedAndKeepsThePaise)
{
    RegisterReport rep = saleRegister();
    const GridReport grid = buildGridReport(rep.request);
    QStringList days, cells;
    for (const GridRow &row : grid.rows) {
        if (row.kind != GridRow::Kind::Record) continue;
        if (!days.contains(row.groupCaption)) days << row.groupCaption;
        cells << row.cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(days, (QStringList{"01/Mar/2019", "02/Mar/2019"}));
    ASSERT_EQ(cells.size(), 3);
    EXPECT_TRUE(
        cells[0].startsWith(QStringLiteral("S1|O'Brien & Sons \u20b9|12,34,567.89|58,789.04|12,34,567.89")))
        << cells[0].toStdString();
    EXPECT_TRUE(cells[1].startsWith(QStringLiteral("S2|A & B Medicos|30.88|1.47|30.88")))
        << cells[1].toStdString();
    EXPECT_TRUE(cells[2].startsWith(QStringLiteral("R1|Walk In's \u20b9|-12.35|-0.59|-12.35")))
        << cells[2].toStdString();
}

DRAV_DB_TEST_KINDS(RegisterReadBackTest);

} // namespace
