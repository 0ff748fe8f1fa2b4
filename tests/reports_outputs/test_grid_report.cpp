/*
 * Builds grid reports from stored sales and checks them twice over: as plain data from
 * buildGridReport, and on screen in GridReportViewer. SetUp stores the same four sales for each
 * test, and a ReportRequest carries the recordset, the columns and the grouping into the builder.
 * The data tests compare row kinds, captions, cell texts and graph points. The viewer tests show
 * and activate the window first, because key presses, focus and column widths depend on it.
 */
#include "OutputsFixture.h"
#include "UiTest.h"

#include "reports/forms/GridReportViewer.h"
#include "reports/outputs/GridReport.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

class GridReportTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts would run against a half-made fixture.
        if (HasFatalFailure()) return;
        // The ICU rows come to 100 + 50 + 25.50 = 175.50, and the last sale adds 10 for a grand
        // total of 185.50. The expected figures below rest on these amounts.
        addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("ANIL"), QDate(2024, 4, 5),
                100);
        // This 1900 date is expected to show as an empty cell, just as the missing dates of the
        // next two sales do.
        addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("BALU"), QDate(1900, 1, 1), 50);
        // The ward differs from ICU only by case and a trailing blank while the doctor changes, so
        // a subtotal is due here but no group total.
        addSale(QStringLiteral("icu "), QStringLiteral("DR B"), QStringLiteral("CHITRA"), {}, 25.5);
        addSale(QStringLiteral("ST. JOHN'S"), QStringLiteral("DR A"), QStringLiteral("DEVI"), {}, 10);
    }
    // Two columns read the same field. The copy is taken before grpfl is set, so only the last
    // column names the group field, and that is enough to group the whole grid by ward.
    PrnColumns columns()
    {
        ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 10, true);
        ReportColumn again = amt;
        again.caption = QStringLiteral("Amount again");
        again.grpfl = QStringLiteral("ward");
        return {reportColumn(QStringLiteral("(SNO)"), QStringLiteral("No."), 4),
                reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 20),
                reportColumn(QStringLiteral("bdate"), QStringLiteral("Date"), 10), amt, again};
    }
};

// Rows are compared in order, because a subtotal must follow its own rows and come before the
// group total that includes it.
TEST_P(GridReportTest, SubGroupGroupAndGrandTotalsFollowTheirRows)
{
    ReportRequest req = request(columns());
    req.group = QStringLiteral("doctor");
    const GridReport grid = buildGridReport(req);
    using K = GridRow::Kind;
    struct Expected {
        K kind;
        QString group, sub;
        QStringList cells;
    };
    // A null QString equals an empty one, so this matches blank cells and captions whichever of
    // the two the builder produces.
    const QString none;
    const QList<Expected> expected = {
        {K::Record, "ICU", "DR A", {"1", "ANIL", "05/Apr/24", "100.00", "100.00"}},
        {K::Record, "ICU", "DR A", {"2", "BALU", none, "50.00", "50.00"}},
        {K::SubTotal, "ICU", "Total( 2)", {none, none, none, "150.00", "150.00"}},
        // Group keys compare ignoring case and outer blanks.
        {K::Record, "icu ", "DR B", {"3", "CHITRA", none, "25.50", "25.50"}},
        {K::SubTotal, "icu ", "Total( 1)", {none, none, none, "25.50", "25.50"}},
        {K::GroupTotal, "Total ( 3 )", none, {none, none, none, "175.50", "175.50"}},
        {K::Record, "ST. JOHN'S", "DR A", {"4", "DEVI", none, "10.00", "10.00"}},
        {K::SubTotal, "ST. JOHN'S", "Total( 1)", {none, none, none, "10.00", "10.00"}},
        {K::GroupTotal, "Total ( 1 )", none, {none, none, none, "10.00", "10.00"}},
        // A column listed twice keeps its own sum: neither is doubled.
        {K::GrandTotal, "Grand Total", none, {none, none, none, "185.50", "185.50"}},
    };
    // The sizes must agree before the loop, since at() may not be given an index past the end.
    ASSERT_EQ(grid.rows.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.rows.at(i).kind, expected.at(i).kind);
        EXPECT_EQ(grid.rows.at(i).groupCaption, expected.at(i).group);
        EXPECT_EQ(grid.rows.at(i).subCaption, expected.at(i).sub);
        EXPECT_EQ(grid.rows.at(i).cells, expected.at(i).cells);
    }
    // Two groups times two totalled columns give four points, listed group by group: points 0 and
    // 1 belong to ICU, 2 and 3 to ST. JOHN'S.
    ASSERT_EQ(grid.graph.size(), 4);
    EXPECT_EQ(grid.graph.at(0).grpname, QStringLiteral("ICU"));
    EXPECT_EQ(grid.graph.at(1).columnname, QStringLiteral("Amount again"));
    EXPECT_DOUBLE_EQ(grid.graph.at(1).value, 175.5);
    EXPECT_DOUBLE_EQ(grid.graph.at(3).value, 10);
    EXPECT_TRUE(grid.grouped);
    EXPECT_TRUE(grid.subGrouped);
}

// The template is worked out from the first row of each group run, and the resulting caption is
// used for the grid rows and the graph points alike. The apostrophe in the ward name must come
// through unchanged.
TEST_P(GridReportTest, CaptionTemplatesReadTheRunsFirstRowAsData)
{
    ReportRequest req = request(columns());
    req.grpCap = QStringLiteral("Ward: {[ward]|r_ucase}");
    GridReport grid = buildGridReport(req);
    EXPECT_EQ(grid.rows.at(0).groupCaption, QStringLiteral("Ward: ICU"));
    EXPECT_EQ(grid.graph.last().grpname, QStringLiteral("Ward: ST. JOHN'S"));
    // A field the rows lack gives empty text, and a blank caption falls back to the key.
    req.grpCap = QStringLiteral("{[nofield]}");
    grid = buildGridReport(req);
    EXPECT_EQ(grid.rows.at(0).groupCaption, QStringLiteral("ICU"));
}

TEST_P(GridReportTest, SumsAndLatestDatesOfAQueryShowInTheirFormats)
{
    // The kinds are passed in because an aggregate such as SUM or MAX has no declared column type
    // in SQLite to derive them from.
    Recordset rs = Recordset::fromQuery(
        conn(),
        QStringLiteral("SELECT doctor, SUM(amt) AS amt, MAX(bdate) AS bdate FROM rptsales GROUP BY doctor "
                       "ORDER BY doctor"),
        {}, {{QStringLiteral("amt"), ColumnKind::Amount}, {QStringLiteral("bdate"), ColumnKind::Date}});
    ReportRequest req;
    // The request holds only a pointer, so the recordset has to outlive the build.
    req.rs = &rs;
    req.columns = {reportColumn(QStringLiteral("doctor"), QStringLiteral("Doctor"), 12),
                   reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 10, true),
                   reportColumn(QStringLiteral("bdate"), QStringLiteral("Latest"), 10)};
    const GridReport grid = buildGridReport(req);
    ASSERT_GE(grid.rows.size(), 2);
    // DR A has three sales, 100 + 50 + 10 = 160, and the latest of their dates is 5 April 2024.
    EXPECT_EQ(grid.rows.at(0).cells,
              (QStringList{QStringLiteral("DR A"), QStringLiteral("160.00"), QStringLiteral("05/Apr/24")}));
    // With no group set, the last row is the grand total over both doctors.
    EXPECT_EQ(grid.rows.last().cells.at(1), QStringLiteral("185.50"));
}

// An amount shows two decimals unless its column asks for other places; asked for none, it is a whole
// number as the text print shows it. The viewer's columns hold their widest figure whole.
TEST_P(GridReportTest, AmountsShowTheirColumnsPlacesAndTheViewerShowsThemWhole)
{
    conn().execute(QStringLiteral("update rptsales set amt = 1234567.5 where patient = 'ANIL'"));
    // The value -1 stands for no places asked. With 0 places the half rounds up, 1234567.5 to
    // 1234568, and the digit grouping goes too.
    const struct {
        int places;
        const char *shown;
    } cases[] = {{-1, "12,34,567.50"}, {0, "1234568"}, {3, "12,34,567.500"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.places);
        // The column asks for 8 characters while 12,34,567.50 takes 12, so the viewer has to widen
        // it.
        ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 8, true);
        amt.decimalPlaces = c.places;
        ReportRequest req =
            request({reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 10), amt});
        const GridReport grid = buildGridReport(req);
        ASSERT_FALSE(grid.rows.isEmpty());
        EXPECT_EQ(grid.rows.at(0).cells.at(1), QString::fromLatin1(c.shown));
        // The width check needs one viewer only, so it is made for the default places.
        if (c.places != -1) continue;
        GridReportViewer viewer(grid);
        showActive(&viewer);
        QTableWidget *g = viewer.grid();
        // gridColumn turns a report column index into the table widget's own column, so the two
        // numberings need not agree.
        const int col = GridReportViewer::gridColumn(1);
        for (int r = 0; r < g->rowCount(); ++r)
            EXPECT_GE(g->columnWidth(col), g->fontMetrics().horizontalAdvance(g->item(r, col)->text()) + 6)
                << g->item(r, col)->text().toStdString();
    }
}

// Arguments are the grid, the column, the text and the row to start from. The text is trimmed and
// matched ignoring case, and -1 means no row was found.
TEST_P(GridReportTest, TheFindStartsWhereAskedWrapsRoundAndIgnoresBlankText)
{
    ReportRequest req = request(columns());
    const GridReport grid = buildGridReport(req);
    EXPECT_EQ(findGridRow(grid, 1, QStringLiteral("  "), 0), -1);
    EXPECT_EQ(findGridRow(grid, 1, QStringLiteral(" ba"), 0), 1);
    // Neither CHITRA in row 2 nor the rows after it contain "an", so the search goes on from the
    // top and meets ANIL.
    EXPECT_EQ(findGridRow(grid, 1, QStringLiteral("an"), 2), 0) << "wraps round to the first row";
    EXPECT_EQ(findGridRow(grid, 1, QStringLiteral("zz"), 0), -1);
}

TEST_P(GridReportTest, TheViewerShowsTheGridFindsWithF3AndChartsOnlyNumbers)
{
    // The only column holds text, so the grid is grouped and offers its graph button although
    // there is nothing to plot.
    PrnColumns cols = {reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 20)};
    cols[0].grpfl = QStringLiteral("ward");
    ReportRequest req = request(cols);
    GridReportViewer viewer(buildGridReport(req));
    showActive(&viewer);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Vun Report Viewer"));
    EXPECT_TRUE(viewer.graphButton()->isVisible());
    EXPECT_EQ(viewer.grid()->item(0, GridReportViewer::gridColumn(0))->text(), QStringLiteral("ANIL"));
    viewer.grid()->setFocus();
    QTest::keyClick(viewer.grid(), Qt::Key_F3);
    EXPECT_TRUE(viewer.searchFrame()->isVisible());
    viewer.searchNext(QStringLiteral("dev"), 0);
    EXPECT_EQ(viewer.grid()->item(viewer.grid()->currentRow(), GridReportViewer::gridColumn(0))->text(),
              QStringLiteral("DEVI"));
    // The answer is set up before the key press, since the message appears while that press is
    // being handled.
    prompt.expectMessage(
        QStringLiteral("No Graph can be generated, since there is no numeric data involved"));
    viewer.graphButton()->setFocus();
    QTest::keyClick(viewer.graphButton(), Qt::Key_Return);
}

// GoogleTest runs TEST_P bodies only for the parameters their suite is instantiated with, so the
// suite has to be named here.
DRAV_DB_TEST_KINDS(GridReportTest);

} // namespace
