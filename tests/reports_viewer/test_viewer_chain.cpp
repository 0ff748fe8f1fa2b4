/*
 * Drives a report viewer without any window, from the pages it builds to the printer, the search
 * marks, the fonts and the work table it drops on closing. Pages are made as they are needed:
 * going forward makes the next one, while printing all, searching and choosing a font run the
 * report to its end. The tests therefore check how many pages exist as well as what is on them.
 * Messages are expected through prompt before the call that raises them.
 */
#include "ViewerFixture.h"

#include "core/db/TableBuilder.h"
#include "core/formstate/ReportColumns.h"

using namespace drav;
using namespace drav::test;

namespace {

class ViewerChain : public ViewerDbTest {
protected:
    PrnColumns columns()
    {
        PrnColumns cols;
        addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
        addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 12);
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12);
        return cols;
    }
    // A report of five pages (47 rows on each of the first four).
    std::shared_ptr<PagedReportViewer> fivePages(ReportRequest &q, Recordset &rs)
    {
        // 4 x 47 = 188 rows fill four pages and the remaining 12 go on the fifth.
        insertNumbered(200);
        rs = rows();
        // The caller supplies the recordset and the request because the request points at the
        // recordset; as locals of this method they would be gone while the viewer still reads
        // rows.
        q = request(rs, columns());
        return open(q);
    }
};

} // namespace

TEST_P(ViewerChain, PrintAllFromPageThreePrintsEveryPageInLandscapeAndPutsThePrinterBack)
{
    RecordingViewerPrinter printer;
    ViewerPrinterScope scope(&printer);
    insertNumbered(200);
    Recordset rs = rows();
    ReportRequest q = request(rs, columns());
    q.printerOrientation = 2;
    auto viewer = open(q);
    EXPECT_EQ(printer.orient, 1) << "measuring the page leaves the printer as it was";
    // 11520 is the height the recording printer reports when its orientation is 2, so the viewer
    // must have turned it for the measuring and then turned it back.
    EXPECT_EQ(viewer->currentPage().height, 11520) << "the page is measured in landscape";
    // Landscape pages hold fewer rows, so the report runs to more pages; go to the third.
    ASSERT_TRUE(viewer->next().done);
    ASSERT_TRUE(viewer->next().done);
    // Two steps forward have made pages two and three and no more.
    ASSERT_EQ(viewer->report().pages().size(), 3);
    ASSERT_FALSE(viewer->report().complete());

    // The first job fails once. Answering No to the retry gives up that page and goes on with the
    // next.
    printer.failuresLeft = 1;
    prompt.expectMessage(QStringLiteral("Error in communicating with Printer. Do you want to retry"),
                         Answer::No);
    // Printing starts at page one although the third is shown, and makes the pages that don't
    // exist yet.
    viewer->printAll();
    EXPECT_TRUE(viewer->closed());
    EXPECT_TRUE(viewer->report().complete());
    // Counted after printing, since the full number of pages isn't known earlier.
    const int pages = int(viewer->report().pages().size());
    ASSERT_EQ(printer.jobs.size(), pages - 1) << "the page answered No is skipped";
    for (int i = 0; i < printer.jobs.size(); ++i) {
        // Page 1 was given up, so the first recorded job is page 2, the second page 3, and so on.
        EXPECT_EQ(printer.jobs.at(i).pageNo, i + 2);
        EXPECT_EQ(printer.jobs.at(i).orientation, 2);
    }
    EXPECT_EQ(printer.orient, 1) << "portrait again after the last page, and after the failed one";
    EXPECT_EQ(printer.paperCode, 9);
}

TEST_P(ViewerChain, PrintingNeedsAPrinter)
{
    RecordingViewerPrinter printer;
    printer.isPresent = false;
    ViewerPrinterScope scope(&printer);
    Recordset rs;
    ReportRequest q;
    auto viewer = fivePages(q, rs);
    prompt.expectMessage(QStringLiteral("No printer is added."));
    EXPECT_FALSE(viewer->printPage());
    prompt.expectMessage(QStringLiteral("No printer is added."));
    viewer->printAll();
    // Printing all closes the viewer when it has run; without a printer the viewer stays open for
    // the user.
    EXPECT_FALSE(viewer->closed());
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_P(ViewerChain, PrintAtOnceThroughSendReportPrintsEveryPageAndShowsNoWindow)
{
    RecordingViewerPrinter printer;
    ViewerPrinterScope scope(&printer);
    // 100 rows at 47 a page make 47 + 47 + 6, so three jobs are expected.
    insertNumbered(100);
    Recordset rs = rows();
    ReportRequest q = request(rs, columns());
    int windows = 0;
    // The window function here just counts its calls, which shows whether sendReport wanted a
    // window without opening one.
    PagedViewerWindow previousWindow =
        setPagedViewerWindow([&](std::shared_ptr<PagedReportViewer>) { ++windows; });
    // The current entries are copied and only the viewer's is replaced, so the other report kinds
    // keep theirs.
    ReportEntries entries = reportEntries();
    entries.viewer = showTestReport;
    ReportEntries previous = setReportEntries(entries);
    EXPECT_TRUE(sendReport(int(ReportKind::ViewerPrint), q).done);
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(printer.jobs.size(), 3);
    EXPECT_EQ(printer.jobs.last().pageNo, 3);
    // The same request is sent a second time, now as the kind that shows a window.
    EXPECT_TRUE(sendReport(int(ReportKind::Viewer), q).done);
    EXPECT_EQ(windows, 1);
    setReportEntries(previous);
    setPagedViewerWindow(previousWindow);
}

TEST_P(ViewerChain, SearchMarksEveryPageIgnoringCaseAndAnEmptySearchDoesNothing)
{
    Recordset rs;
    ReportRequest q;
    auto viewer = fivePages(q, rs);
    viewer->search(QString());
    EXPECT_EQ(viewer->report().pages().size(), 1) << "an empty search makes no page";
    for (const PageLabel &l : viewer->currentPage().labels)
        EXPECT_EQ(l.color, 0x000000u);

    // The text is in small letters while the rows hold "NAME 1" and the column heading "Name", so
    // this page by page check covers both.
    viewer->search(QStringLiteral("name"));
    EXPECT_TRUE(viewer->report().complete());
    EXPECT_EQ(viewer->current(), viewer->report().pages().size() - 1) << "the last page made is shown";
    for (const Page &p : viewer->report().pages()) {
        int red = 0;
        for (const PageLabel &l : p.labels) {
            const bool hit = l.text.toUpper().contains(QStringLiteral("NAME"));
            // Labels without the text must stay black, so the colour is checked in both
            // directions.
            EXPECT_EQ(l.color, hit ? 0xFF0000u : 0x000000u) << l.text.toStdString();
            red += hit;
        }
        EXPECT_GT(red, 0) << "page " << p.pageNo;
    }
    // Printing turns the marks black again.
    RecordingViewerPrinter printer;
    ViewerPrinterScope scope(&printer);
    ASSERT_TRUE(viewer->printPage());
    for (const PageLabel &l : viewer->currentPage().labels)
        EXPECT_EQ(l.color, 0x000000u);
}

TEST_P(ViewerChain, FontsAndWidthFactorReachEveryPage)
{
    Recordset rs;
    ReportRequest q;
    auto viewer = fivePages(q, rs);
    viewer->setFont(QString(), 12);
    // A font without a name is ignored before any page is walked, so the report still has just its
    // first page.
    EXPECT_EQ(viewer->report().pages().size(), 1) << "no font chosen: nothing changes";
    viewer->setFont(QStringLiteral("Courier New"), 12);
    EXPECT_TRUE(viewer->report().complete());
    for (const Page &p : viewer->report().pages())
        for (const PageLabel &l : p.labels) {
            EXPECT_EQ(l.fontName, QStringLiteral("Courier New"));
            EXPECT_EQ(l.fontSize, 12);
        }
    // Measured before the factor changes, and on the last page, to show that the change goes
    // beyond the page in view.
    const int before = labelsWith(viewer->report().pages().last(), QStringLiteral("R200")).first().width;
    viewer->setWidthFactor(220);
    EXPECT_EQ(viewer->report().widthMultiplier(), 220);
    EXPECT_EQ(labelsWith(viewer->report().pages().last(), QStringLiteral("R200")).first().width, 2 * before);
    viewer->setWidthFactor(0);
    EXPECT_EQ(viewer->report().widthMultiplier(), 220) << "no number keeps the factor";
}

TEST_P(ViewerChain, ClosingDropsOnlyThisConnectionsOwnWorkTable)
{
    // A temporary table belongs to the connection that made it, while xtshared is an ordinary
    // table with a name of the same pattern. Only the first may go when a viewer closes.
    conn().run(QStringLiteral("create temporary table xtrvwork (a integer)"));
    addTable(QStringLiteral("xtshared"), {QStringLiteral("a,a integer null")});
    insertNumbered(3);
    // In turn: the connection's own work table, an ordinary table, a name with a second statement
    // behind it, and the table the report reads.
    const QString names[] = {QStringLiteral("xtrvwork"), QStringLiteral("xtshared"),
                             QStringLiteral("xtrvwork; delete from rvrows"), QStringLiteral("rvrows")};
    for (const QString &name : names) {
        Recordset rs = rows();
        ReportRequest q = request(rs, columns());
        q.delTabName = name;
        auto viewer = open(q);
        viewer->close();
        // The second call must do nothing, also after the work table has been dropped.
        viewer->close(); // once only
    }
    EXPECT_TRUE(tempTableColumns(conn(), QStringLiteral("xtrvwork")).isEmpty());
    // The count is 0 because the table was made empty; the query working at all shows that the
    // table is still there.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from xtshared")), 0);
    // All three rows left means the table was neither dropped nor emptied through the third name.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from rvrows")), 3);
}

DRAV_DB_TEST_KINDS(ViewerChain);
