/*
 * Checks the panel and patient registers and the printed reports made from them. The fixture
 * stores a few bills with lines, a register query turns them into a grid of text rows with totals
 * between them, and a report function takes the data rows and the columns that have a width. Each
 * grid row carries a kind that tells data from totals, and the reports rely on it. Most expected
 * figures can be worked out from the amounts in SetUp, so changing a bill there changes several
 * tests.
 */
#include "PanelsFixture.h"

#include "core/AppError.h"
#include "hospital/panels/PanelItemRates.h"
#include "reports/registers/PanelRegisters.h"

namespace drav::test {
namespace {

// The day of the bills made in SetUp. The patient test uses the 12th and 13th, so those bills do
// not enter its sums.
const QDate kDay(2026, 3, 10);

QDateTime at(int day, const QTime &time = QTime(10, 0))
{
    return QDateTime(QDate(2026, 3, day), time);
}

// Shows which columns a report prints and in what order.
QStringList captionsOf(const PrnColumns &cols)
{
    QStringList out;
    for (const ReportColumn &c : cols)
        out << c.caption;
    return out;
}

class PanelRegistersTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        addItem(QStringLiteral("I1"), QStringLiteral("Paracetamol"), QStringLiteral("G"), 10);
        addItem(QStringLiteral("I2"), QStringLiteral("Cough syrup"), QStringLiteral("G"), 40);
        addPanel(QStringLiteral("P1"), QStringLiteral("Insurer One"));
        addPanel(QStringLiteral("P2"), QStringLiteral("Insurer Two"));
        // A sale and a return share the number 0001; the sale's last line is at 23:59:30.
        addBill(QStringLiteral("0001"), QStringLiteral("SA"), at(10), QStringLiteral("P1"),
                QStringLiteral("R1"), QStringLiteral("Asha"), 220, 200, 210, 10);
        // The line's 5 percent of 100 gives the tax of 5.00 that the detailed register shows.
        addLine(QStringLiteral("0001"), QStringLiteral("SA"), at(10), QStringLiteral("I1"), 2, 50, 100, 5);
        // Half a minute before midnight, so an end date that stopped at 00:00 or 23:59 would lose
        // this line.
        addLine(QStringLiteral("0001"), QStringLiteral("SA"), at(10, QTime(23, 59, 30)), QStringLiteral("I2"),
                1, 100, 100);
        // Belongs to the same bill but is dated a day later. Lines are selected by their own date,
        // so a register of the 10th leaves it out.
        addLine(QStringLiteral("0001"), QStringLiteral("SA"), at(11), QStringLiteral("I2"), 1, 100, 100);
        addBill(QStringLiteral("0001"), QStringLiteral("SR"), at(10), QStringLiteral("P1"),
                QStringLiteral("R1"), QStringLiteral("Asha"), 30, 30, 30);
        // Shares its number with the sale, so bills must be told apart by number and type
        // together; joined by number alone, the lines of the two would mix.
        addLine(QStringLiteral("0001"), QStringLiteral("SR"), at(10), QStringLiteral("I1"), 1, 30, 30);
        addBill(QStringLiteral("0002"), QStringLiteral("SA"), at(10), QStringLiteral("P2"),
                QStringLiteral("R2"), QStringLiteral("Bina"), 80, 80, 80);
        addLine(QStringLiteral("0002"), QStringLiteral("SA"), at(10), QStringLiteral("I1"), 1, 80, 80);
        // Has no panel and must still be listed, in a group of its own with a blank code.
        addBill(QStringLiteral("0003"), QStringLiteral("SA"), at(10), QString(), QString(),
                QStringLiteral("Walk"), 5, 5, 5);
        // No item ZZ exists. The line must appear all the same, so a missing item may not drop it.
        addLine(QStringLiteral("0003"), QStringLiteral("SA"), at(10), QStringLiteral("ZZ"), 1, 5, 5);
    }

    // Looks cells up by caption, so the tests do not depend on the position of a column.
    static QStringList column(const RegisterGrid &g, const QString &caption)
    {
        QStringList out;
        for (int r = 0; r < g.rows.size(); ++r)
            out << g.cell(r, caption);
        return out;
    }
};

TEST_P(PanelRegistersTest, DetailedRegisterHasLineBillAndPanelTotalRows)
{
    // The missing list of panels at the end means all panels; an empty list is something else and
    // is refused.
    const RegisterGrid g = panelRegister({kDay, kDay, true, std::nullopt});
    // Bills without a panel first, then P1 (sale and return of one number, each once), then P2.
    EXPECT_EQ(column(g, QStringLiteral("Panel")),
              (QStringList{"", "", "Total", "P1", "P1", "P1", "P1", "P1", "Total", "P2", "P2", "Total"}));
    // For a bill's total the word stands in this column, for a panel's total in the Panel column,
    // where this one is blank.
    EXPECT_EQ(column(g, QStringLiteral("Bill No")), (QStringList{"0003", "Total", "", "0001", "0001", "Total",
                                                                 "0001", "Total", "", "0002", "Total", ""}));
    QStringList kinds;
    for (const QStringList &row : g.rows)
        kinds << row.value(g.kindColumn);
    // Blank is a data row, N a bill's total and Y a panel's total. Rows 3 to 8 are P1: two sale
    // lines, N, one return line, N, then Y.
    EXPECT_EQ(kinds, (QStringList{"", "N", "Y", "", "", "N", "", "N", "Y", "", "N", "Y"}));
    // The sale's first line: tax from the line's percent; the bill's net amount on its first line only.
    EXPECT_EQ(g.cell(3, QStringLiteral("Tax Amount")), QStringLiteral("5.00"));
    // The line's amount of 100 plus its tax of 5.
    EXPECT_EQ(g.cell(3, QStringLiteral("Item Wise Net Amount")), QStringLiteral("105.00"));
    EXPECT_EQ(g.cell(3, QStringLiteral("Net Amount")), QStringLiteral("210.00"));
    // Blank on the bill's second line; repeating the 210 on each line would count it twice in a
    // sum.
    EXPECT_EQ(g.cell(4, QStringLiteral("Net Amount")), QString());
    EXPECT_EQ(g.cell(4, QStringLiteral("Item Name")), QStringLiteral("Cough syrup"));
    EXPECT_EQ(g.cell(3, QStringLiteral("Date")), QStringLiteral("10/Mar/2026"));
    // The cell after the kind holds the panel's name.
    EXPECT_EQ(g.rows.at(3).value(g.kindColumn + 1), QStringLiteral("Insurer One"));
    // The sale's bill total; the panel's totals add its bills' net amounts.
    EXPECT_EQ(g.cell(5, QStringLiteral("Qty")), QStringLiteral("3"));
    EXPECT_EQ(g.cell(5, QStringLiteral("Amount")), QStringLiteral("200.00"));
    // 210 for the sale and 30 for the return. The return is added here and not subtracted.
    EXPECT_EQ(g.cell(8, QStringLiteral("Net Amount")), QStringLiteral("240.00"));
    // The lines of both bills with their tax: 105 + 100 + 30.
    EXPECT_EQ(g.cell(8, QStringLiteral("Item Wise Net Amount")), QStringLiteral("235.00"));
}

TEST_P(PanelRegistersTest, SummarizedRegisterAndSelectedPanels)
{
    const RegisterGrid g = panelRegister({kDay, kDay, false, QStringList{QStringLiteral("P1")}});
    EXPECT_EQ(g.captions.size(), 9);
    // One row for each bill and one total. The word stands under Bill No here, and the Panel
    // column repeats the code on the total row.
    EXPECT_EQ(column(g, QStringLiteral("Bill No")), (QStringList{"0001", "0001", "Total"}));
    EXPECT_EQ(column(g, QStringLiteral("Panel")), (QStringList{"P1", "P1", "P1"}));
    // Without lines the tax is the amount stored with the bill: 10 for the sale and 0 for the
    // return.
    EXPECT_EQ(column(g, QStringLiteral("Tax Amount")), (QStringList{"10.00", "0.00", "10.00"}));
    EXPECT_EQ(column(g, QStringLiteral("Net Amount")), (QStringList{"210.00", "30.00", "240.00"}));

    try {
        // An empty list means that the user chose to select panels and picked none, so it is an
        // error and not an empty register.
        panelRegister({kDay, kDay, true, QStringList{}});
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Please Select Panel"));
    }
    // A first day after the last one gives no rows and no error.
    EXPECT_TRUE(panelRegister({kDay.addDays(1), kDay, true, std::nullopt}).rows.isEmpty());
}

TEST_P(PanelRegistersTest, PrintedRegisterTakesDataRowsAndWidths)
{
    const RegisterGrid g = panelRegister({kDay, kDay, true, std::nullopt});
    // Widths are given by caption. A width of 0, like a caption without a width, leaves the column
    // out.
    QHash<QString, QString> widths{{"Bill No", "8"}, {"Item", "6"},        {"Qty", "5"},
                                   {"Amount", "10"}, {"Net Amount", "10"}, {"Item Name", "0"}};
    RegisterReport rep = panelRegisterReport(g, true, widths, kDay, kDay);
    // Of the twelve grid rows, the seven totals are dropped and the five lines remain.
    EXPECT_EQ(rep.rows.recordCount(), 5);
    // Bill No has a width but is missing here, because the detailed report groups by it.
    EXPECT_EQ(captionsOf(rep.request.columns), (QStringList{"Item", "Qty", "Amount", "Net Amount"}));
    EXPECT_EQ(rep.request.headings[0],
              QStringLiteral("Detailed Panel Wise Report From 10/03/2026 To 10/03/2026"));
    EXPECT_EQ(rep.request.group, QStringLiteral("billno"));

    const RegisterGrid s = panelRegister({kDay, kDay, false, std::nullopt});
    rep = panelRegisterReport(s, false, widths, kDay, kDay);
    // Four bills: the sale and the return numbered 0001, then 0002 and 0003.
    EXPECT_EQ(rep.rows.recordCount(), 4);
    // Bill No is an ordinary column here. Item and Qty have widths but do not exist in the
    // summarized grid, so they are passed over.
    EXPECT_EQ(captionsOf(rep.request.columns), (QStringList{"Bill No", "Amount", "Net Amount"}));
    // Without any widths no column is printed.
    EXPECT_TRUE(panelRegisterReport(s, false, {}, kDay, kDay).request.columns.isEmpty());
}

TEST_P(PanelRegistersTest, RateListHasTwoTitlesAndFourColumns)
{
    QList<PanelRateRow> rows = loadPanelRates(QStringLiteral("G"), QStringLiteral("P1"));
    // Changed in memory and not saved, so the report must print the rows it is given and not read
    // the table again.
    rows[0].panelRate = QStringLiteral("1,250.00");
    // Default widths print all four columns, unlike the registers, where a column needs a width to
    // appear.
    RegisterReport rep = panelRateListReport(rows, QStringLiteral("G"), QStringLiteral("P1"), {});
    EXPECT_EQ(captionsOf(rep.request.columns), (QStringList{"Code", "Name", "Rate", "Panel Rate"}));
    EXPECT_EQ(rep.request.headings[0], QStringLiteral(" Item Group Pricelist for :G Item Group."));
    EXPECT_EQ(rep.request.headings[1], QStringLiteral("For Panel : P1"));
    ASSERT_EQ(rep.rows.recordCount(), 2);
    rep.rows.moveFirst();
    // The text is turned back into a number for the report, without its grouping comma.
    EXPECT_DOUBLE_EQ(rep.rows.number(QStringLiteral("panelrate")), 1250);
    RateListWidths noCode;
    noCode.code = QStringLiteral("0");
    rep = panelRateListReport(rows, QStringLiteral("G"), QString(), noCode);
    EXPECT_EQ(captionsOf(rep.request.columns), (QStringList{"Name", "Rate", "Panel Rate"}));
    EXPECT_TRUE(rep.request.headings[1].isEmpty());
}

TEST_P(PanelRegistersTest, PatientRegisterNetsRefundsAndReturnsPerPatient)
{
    const QDateTime d = at(12);
    // Sales add, and the types ST and SR subtract: 100 + 50 - 20 - 10 = 120 for patient R9.
    for (const auto &[no, tc, amount] :
         {std::tuple{"A1", "SA", 100.0}, {"A2", "SA", 50.0}, {"A3", "ST", 20.0}, {"A4", "SR", 10.0}}) {
        addBill(QLatin1String(no), QLatin1String(tc), d, QString(), QStringLiteral("R9"),
                QStringLiteral("Chand"), amount, amount, amount);
        addLine(QLatin1String(no), QLatin1String(tc), d, QStringLiteral("I1"), 1, amount, amount);
    }
    addBill(QStringLiteral("A5"), QStringLiteral("SA"), d, QString(), QStringLiteral("R9"), QString(), 999,
            999,
            999); // no item rows: not counted
    addBill(QStringLiteral("B1"), QStringLiteral("SA"), d, QString(), QString(), QStringLiteral("Walk in"), 7,
            7, 7);
    addLine(QStringLiteral("B1"), QStringLiteral("SA"), d, QStringLiteral("I1"), 1, 7, 7);
    // A blank patient number is treated like a missing one, so this bill joins B1 in one row. Its
    // time also checks that the last day counts to its end.
    addBill(QStringLiteral("B2"), QStringLiteral("SA"), at(12, QTime(23, 59, 30)), QString(),
            QStringLiteral(" "), QStringLiteral("Other"), 3, 3, 3);
    addLine(QStringLiteral("B2"), QStringLiteral("SA"), d, QStringLiteral("I1"), 1, 3, 3);
    // A day too late; if it were included, R9 would show 121.
    addBill(QStringLiteral("C1"), QStringLiteral("SA"), at(13), QString(), QStringLiteral("R9"),
            QStringLiteral("Chand"), 1, 1, 1);
    addLine(QStringLiteral("C1"), QStringLiteral("SA"), at(13), QStringLiteral("I1"), 1, 1, 1);

    const RegisterGrid g = patientRegister(QDate(2026, 3, 12), QDate(2026, 3, 12));
    ASSERT_EQ(g.rows.size(), 3);
    // Bills without a patient number are gathered in the first row: 7 + 3 = 10, whatever party
    // names they carry.
    EXPECT_EQ(g.rows[0], (QStringList{"1", "Misclleneous", "Misclleneous", "10.00", "10.00", "10.00", ""}));
    EXPECT_EQ(g.rows[1], (QStringList{"2", "R9", "Chand", "120.00", "120.00", "120.00", ""}));
    // The sum of the rows above, 10 + 120. It has no serial number, and the Y in the last cell
    // marks it as a total.
    EXPECT_EQ(g.rows[2], (QStringList{"", "Total", "", "130.00", "130.00", "130.00", "Y"}));

    RegisterReport rep = patientRegisterReport(g, {{"Amount", "12"}});
    // The grid's total row is left out. The column asks for a grand total instead, so keeping the
    // row would count the amounts twice.
    EXPECT_EQ(rep.rows.recordCount(), 2);
    EXPECT_EQ(captionsOf(rep.request.columns), QStringList{"Amount"});
    EXPECT_EQ(rep.request.columns[0].gtotal, QStringLiteral("Y"));
    EXPECT_TRUE(patientRegister(QDate(2026, 3, 13), QDate(2026, 3, 12)).rows.isEmpty());
}

DRAV_DB_TEST_KINDS(PanelRegistersTest);

} // namespace
} // namespace drav::test
