/*
 * Checks the way from report figures to a drawn chart: graph points are cut down to the largest
 * bars plus a remainder, recordset rows become labelled points, and two forms display the result.
 * The plain tests work on points made in memory, while BalanceChartTest reads them from stored
 * sales. Both forms are judged by what their chart holds after a choice is made, and one of them
 * is also printed to a PDF.
 */
#include "OutputsFixture.h"
#include "UiTest.h"

#include "core/AppError.h"
#include "reports/forms/ChartView.h"
#include "reports/forms/ReportChartForms.h"
#include "reports/outputs/ReportChart.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSet>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// The Sales column adds up to 2700 from the six listed groups plus 50 from " sales ", thus 2750.
// The single Tax point must stay out of that sum.
QList<GraphPoint> salesPoints()
{
    QList<GraphPoint> points;
    for (const auto &[group, value] : QList<std::pair<QString, double>>{
             {"A", 500}, {"B", 900}, {"C", 100}, {"D", 300}, {"E", 700}, {"F", 200}})
        points << GraphPoint{group, QStringLiteral("Sales"), value};
    points << GraphPoint{QStringLiteral("A"), QStringLiteral(" sales "), 50};
    points << GraphPoint{QStringLiteral("A"), QStringLiteral("Tax"), 50};
    return points;
}

// Turns the bars into one line of text so a whole result fits in a table of cases. A bar with no
// value would read as -1.
QString describe(const ChartBars &bars)
{
    QStringList parts;
    for (const ChartPoint &b : bars.bars)
        parts << b.label + QLatin1Char(' ') + QString::number(b.value.value_or(-1));
    return parts.join(QStringLiteral(", ")) + (bars.inThousands ? QStringLiteral(" (thousands)") : QString());
}

TEST(ReportChart, TheTopBarsAndOthers)
{
    // The number of bars is passed as text, which lets a case try a word that is no number.
    struct Case {
        QList<GraphPoint> points;
        QString top;
        bool keepOrder;
        QString bars;
    };
    const QList<GraphPoint> big = {{QStringLiteral("X"), QStringLiteral("Sales"), 1500000},
                                   {QStringLiteral("Y"), QStringLiteral("Sales"), 20000}};
    const QList<GraphPoint> negative = {{QStringLiteral("X"), QStringLiteral("Sales"), 10},
                                        {QStringLiteral("Y"), QStringLiteral("Sales"), 0},
                                        {QStringLiteral("Z"), QStringLiteral("Sales"), -5}};
    // Top 5 keeps 900 + 700 + 500 + 300 + 200 = 2600 and leaves 150 for Others. With top 10 the
    // seven points fit, so there is no Others bar, and the two points of A remain separate bars.
    // Keeping the order takes the first two points as they come, leaving 2750 - 1400 = 1350. A
    // word counts as zero bars, so everything goes to Others. In the last case the rest sums to -5
    // and gets no bar.
    const QList<Case> cases = {
        // Column names compare ignoring case and outer blanks, so " sales " is a point of Sales.
        {salesPoints(), QStringLiteral("5"), false,
         QStringLiteral("B 900, E 700, A 500, D 300, F 200, Others 150")},
        {salesPoints(), QStringLiteral("10"), false,
         QStringLiteral("B 900, E 700, A 500, D 300, F 200, C 100, A 50")},
        {salesPoints(), QStringLiteral("2"), true, QStringLiteral("A 500, B 900, Others 1350")},
        {salesPoints(), QStringLiteral("many"), false, QStringLiteral("Others 2750")},
        {big, QStringLiteral("5"), false, QStringLiteral("X 1500, Y 20 (thousands)")},
        {negative, QStringLiteral("1"), false, QStringLiteral("X 10")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(chartBars(c.points, QStringLiteral("Sales"), c.top, c.keepOrder)), c.bars);
    // The spelling " sales " is folded into Sales, so two columns are listed instead of three.
    EXPECT_EQ(chartColumns(salesPoints()), (QStringList{QStringLiteral("Sales"), QStringLiteral("Tax")}));
}

// Sets drop duplicates, so twelve entries in each prove that no text and no value repeats. The
// value 14 lies beyond the last list position, 11, so a kind must not be used as an index. Lookup
// needs the full text, and part of one finds nothing.
TEST(ReportChart, TheTwelveKindsAreListedOnce)
{
    QSet<QString> texts;
    QSet<int> values;
    for (const ChartKind &k : chartKinds()) {
        texts << k.text;
        values << k.value;
    }
    EXPECT_EQ(chartKinds().size(), 12);
    EXPECT_EQ(texts.size(), 12);
    EXPECT_EQ(values.size(), 12);
    EXPECT_EQ(chartKindOf(QStringLiteral("VtchChartType2dPie")), 14);
    EXPECT_EQ(chartKindOf(QStringLiteral("Pie")), std::nullopt);
}

// A suite cannot mix fixture classes, so the database tests need a name apart from the plain
// ReportChart tests.
class BalanceChartTest : public SalesReportTest {};

TEST_P(BalanceChartTest, PointsKeepTheirLabelsAndANullValueStaysEmpty)
{
    addSale(QStringLiteral("ICU"), QString(), QStringLiteral("A"), QDate(2024, 4, 5), 10);
    // The middle row gets a real NULL amount, which has to be told apart from zero in the chart.
    conn().execute(
        QStringLiteral("INSERT INTO rptsales (ward, patient, bdate, amt) VALUES ('ICU', 'B', ?, NULL)"),
        {QDateTime(QDate(2024, 4, 6), QTime(0, 0))});
    addSale(QStringLiteral("ICU"), QString(), QStringLiteral("C"), QDate(2024, 4, 7), -4);
    Recordset &rs = rows();
    const QList<ChartPoint> points = recordChartPoints(rs, QStringLiteral("bdate"), QStringLiteral("amt"), 3);
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points.at(0).label, QStringLiteral("05/Apr/2024"));
    // The value is an optional, so this fails for an empty one as well as for a wrong number.
    EXPECT_EQ(points.at(0).value, 10);
    EXPECT_EQ(points.at(1).label, QStringLiteral("06/Apr/2024"));
    EXPECT_FALSE(points.at(1).value.has_value());
    EXPECT_EQ(points.at(2).value, -4);
    // The call above has already read three rows, yet this one must begin at the first row again.
    EXPECT_EQ(recordChartPoints(rs, QStringLiteral("patient"), QStringLiteral("amt"), 1).at(0).label,
              QStringLiteral("A"));
    // Asking for four points when there are three rows is an error, not a shorter list.
    EXPECT_THROW(recordChartPoints(rs, QStringLiteral("patient"), QStringLiteral("amt"), 4), AppError);

    BalanceChartForm form(rs, QStringLiteral("bdate"), QStringLiteral("amt"), 3, 3);
    showActive(&form);
    EXPECT_EQ(form.chart()->kind(), 3) << "the opener's kind until one is chosen";
    EXPECT_EQ(form.kindBox()->count(), 12);
    // A text not in the list keeps the kind chosen before: none yet, so the 3D bar.
    form.kindBox()->setFocus();
    // The Tab leaves the box, and that is when the typed text is taken as the choice.
    typeKeys(form.kindBox(), QStringLiteral("Pie\t"));
    EXPECT_EQ(form.chart()->kind(), 0);
    form.kindBox()->setFocus();
    // The old text is cleared so that the new one does not join on to it.
    form.kindBox()->lineEdit()->clear();
    typeKeys(form.kindBox(), QStringLiteral("VtchChartType2dStep\t"));
    EXPECT_EQ(form.chart()->kind(), 7);
    EXPECT_EQ(form.kindBox()->count(), 12) << "choosing adds nothing to the list";

    const QString pdf = QDir(home()).filePath(QStringLiteral("chart.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The printer is still alive when the size is read, so printTo must have finished the file
    // itself. A missing file has size 0 and fails as well.
    EXPECT_TRUE(form.printTo(printer));
    EXPECT_GT(QFile(pdf).size(), 500);
}

DRAV_DB_TEST_KINDS(BalanceChartTest);

// Tax holds two points, and its 2000000 brings up the thousands label. Sales has seven points,
// drawn as five bars plus Others, six in all, and its largest value of 900 needs no scaling.
TEST(ReportGraphForm, StartsOnTheLastColumnWithFiveBarsAndShowsThousands)
{
    QList<GraphPoint> points = salesPoints();
    points << GraphPoint{QStringLiteral("Z"), QStringLiteral("Tax"), 2000000};
    ReportGraphForm form(points, QStringLiteral("WARD SALES"));
    showActive(&form);
    EXPECT_EQ(form.columnsBox()->currentText(), QStringLiteral("Tax"));
    EXPECT_EQ(form.chart()->points().size(), 2);
    EXPECT_TRUE(form.thousandLabel()->isVisible());
    form.columnsBox()->setCurrentIndex(0);
    // The index is changed in code rather than by a user, so the test asks for the new bars
    // itself.
    form.refreshData();
    EXPECT_EQ(form.chart()->points().size(), 6);
    EXPECT_FALSE(form.thousandLabel()->isVisible());
}

} // namespace
