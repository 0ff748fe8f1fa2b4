/*
 * Checks how the paged report viewer groups rows, adds up totals, breaks pages and places footers.
 * A test inserts rows through the database fixture, reads them back as a Recordset, describes the
 * columns in a ReportRequest and opens a viewer on it. It then looks for labels on the laid-out
 * pages by text, position and alignment. Expected sums come partly from SQL run on the same table,
 * so the viewer's arithmetic is compared with the database's.
 */
#include "ViewerFixture.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/formstate/ReportColumns.h"

#include <QMap>

using namespace drav;
using namespace drav::test;

namespace {

class ViewerGroups : public ViewerDbTest {
protected:
    // Three main groups, the first written in three ways, with sub-groups.
    void insertGroups()
    {
        // The codes sort in group order, so ordering by code keeps the rows of a group together.
        // S1 stands under both ALPHA and BETA, which shows that a sub-group also ends when its
        // main group changes.
        insertRow(QStringLiteral("A1"), QStringLiteral("ONE"), QStringLiteral("ALPHA"), QStringLiteral("S1"),
                  10);
        insertRow(QStringLiteral("A2"), QStringLiteral("TWO"), QStringLiteral(" alpha"),
                  QStringLiteral("s1 "), 20);
        insertRow(QStringLiteral("A3"), QStringLiteral("THREE"), QStringLiteral("Alpha "),
                  QStringLiteral("S2"), 30);
        insertRow(QStringLiteral("B1"), QStringLiteral("FOUR"), QStringLiteral("BETA"), QStringLiteral("S1"),
                  40.5);
        insertRow(QStringLiteral("B2"), QStringLiteral("FIVE"), QStringLiteral("BETA"), QStringLiteral("S1"),
                  50);
        insertRow(QStringLiteral("C1"), QStringLiteral("SIX"), QStringLiteral("GAMMA"), QStringLiteral("S3"),
                  60);
    }
    // Only the amount column carries the grouping: its options name the group field, ask for
    // totals and, on request, a new page for each group. The sub-group is not set here; a test
    // that wants one puts it in the request.
    PrnColumns groupColumns(bool newPage = false)
    {
        PrnColumns cols;
        addPrnCol(cols, QStringLiteral("S.No"), QStringLiteral("(SNO)"), 4);
        addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
        addPrnCol(cols, QStringLiteral("Name"), QStringLiteral("name"), 10);
        PrnColOptions amount;
        amount.totals = true;
        amount.grpfl = QStringLiteral("grp");
        amount.newpage = newPage;
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12, amount);
        return cols;
    }
    // Amounts of the total lines whose caption begins with the text, in order.
    static QList<double> totalsOf(const Page &page, const QString &caption)
    {
        // A caption and its amount are separate labels, paired here by having the same top. The
        // amount is the right-aligned one, and the address comparison keeps the caption from being
        // taken as its own amount. Since the caption must begin with the text, "Total (" does not
        // pick up "Sub Total (" or "Grand Total (".
        QList<double> out;
        for (const PageLabel &c : page.labels) {
            if (!c.text.startsWith(caption)) continue;
            for (const PageLabel &a : page.labels)
                if (a.top == c.top && a.align == PageLabel::Right && &a != &c) out << toNumber(a.text);
        }
        return out;
    }
};

} // namespace

TEST_P(ViewerGroups, HeadersTotalsAndGrandTotalFollowTheGroupsIgnoringCaseAndBlanks)
{
    insertGroups();
    Recordset rs = rows(QStringLiteral("code"));
    ReportRequest q = request(rs, groupColumns());
    q.group = QStringLiteral("sub");
    auto viewer = open(q);
    // The checks below read the grand total from the current page, so the report has to be
    // finished as soon as it is open.
    ASSERT_TRUE(viewer->report().complete());
    const Page &page = viewer->currentPage();

    // The page begins with the main group's header, then the sub-group's, both underlined.
    QList<PageLabel> headers;
    for (const PageLabel &l : page.labels)
        if (l.underline) headers << l;
    // Stops the test here when there are fewer than two headers, because the next lines index the
    // list.
    ASSERT_GE(headers.size(), 2);
    EXPECT_EQ(headers.at(0).text, QStringLiteral("ALPHA"));
    EXPECT_EQ(headers.at(1).text, QStringLiteral("S1"));
    EXPECT_LT(headers.at(0).top, headers.at(1).top);
    // " alpha" and "s1 " belong to the groups above them: no header of their own.
    for (const PageLabel &h : headers) {
        EXPECT_NE(h.text, QStringLiteral("alpha"));
        EXPECT_NE(h.text, QStringLiteral("s1"));
    }

    // The database folds case and blanks with upper(trim()), so " alpha" and "Alpha " add to the
    // ALPHA sum just as they should in the report.
    QMap<QString, double> sums;
    SqlResult r =
        conn().run(QStringLiteral("select upper(trim(grp)), sum(amt) from rvrows group by upper(trim(grp)) "
                                  "order by upper(trim(grp))"));
    while (r.next())
        sums.insert(r.value(0).toString(), r.value(1).toDouble());
    r.finish();
    const QList<double> groupTotals = totalsOf(page, QStringLiteral("Total ("));
    ASSERT_EQ(groupTotals.size(), 3);
    // ALPHA is 10 + 20 + 30 = 60, BETA 40.5 + 50 = 90.5 and GAMMA 60. A key missing from the map
    // would read as 0 and fail the comparison.
    EXPECT_DOUBLE_EQ(groupTotals.at(0), sums.value(QStringLiteral("ALPHA")));
    EXPECT_DOUBLE_EQ(groupTotals.at(1), sums.value(QStringLiteral("BETA")));
    EXPECT_DOUBLE_EQ(groupTotals.at(2), sums.value(QStringLiteral("GAMMA")));
    EXPECT_FALSE(labelsWith(page, QStringLiteral("Total (3)")).isEmpty()) << "ALPHA counts its three rows";
    // Sub totals: S1 of ALPHA (two rows), S2, S1 of BETA, and the last group's S3 at the end.
    EXPECT_EQ(totalsOf(page, QStringLiteral("Sub Total (")), (QList<double>{30, 30, 90.5, 60}));
    // One grand total of 60 + 90.5 + 60 = 210.5 is expected, with the count of all six rows in its
    // caption.
    const QList<double> grand = totalsOf(page, QStringLiteral("Grand Total ("));
    ASSERT_EQ(grand.size(), 1);
    EXPECT_DOUBLE_EQ(grand.first(), scalar(QStringLiteral("select sum(amt) from rvrows")));
    EXPECT_TRUE(labelStarting(page, QStringLiteral("Grand Total (6): ->")));
}

TEST_P(ViewerGroups, NewPageColumnStartsEachMainGroupOnItsOwnPageAndKeepsTheSerial)
{
    insertGroups();
    Recordset rs = rows(QStringLiteral("code"));
    ReportRequest q = request(rs, groupColumns(true));
    // With this set, the three pages are expected right after open(), without a call to next().
    q.calculateOnPreview = true;
    auto viewer = open(q);
    const QList<Page> &pages = viewer->report().pages();
    ASSERT_EQ(pages.size(), 3) << "one page per main group, its rows together";
    EXPECT_TRUE(labelStarting(pages.at(0), QStringLiteral("A3")));
    EXPECT_TRUE(labelStarting(pages.at(1), QStringLiteral("B2")));
    EXPECT_TRUE(labelsWith(pages.at(1), QStringLiteral("A1")).isEmpty());
    // The old group's total stays on its page; the serial numbers run on without a gap.
    EXPECT_TRUE(labelStarting(pages.at(0), QStringLiteral("Total (3)")));
    // B1 is the fourth row and C1 the sixth. Pages are numbered up to 3 here, so 4 and 6 cannot be
    // mistaken for page numbers.
    EXPECT_FALSE(labelsWith(pages.at(1), QStringLiteral("4")).isEmpty());
    EXPECT_FALSE(labelsWith(pages.at(2), QStringLiteral("6")).isEmpty());
    // The header of the group that has ended must not be repeated after the break, and the new
    // group's header stands once.
    EXPECT_EQ(labelsWith(pages.at(2), QStringLiteral("BETA")).size(), 0);
    EXPECT_EQ(labelsWith(pages.at(2), QStringLiteral("GAMMA")).size(), 1);
}

TEST_P(ViewerGroups, FooterThatOverflowsGoesOnAContinuationPageThroughPrintAll)
{
    app().tun.put(Syprop{QStringLiteral("syreprundat"), QString(), QStringLiteral("Y")});
    insertNumbered(40);
    Recordset rs = rows();
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
    PrnColOptions amount;
    amount.totals = true;
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12, amount);
    ReportRequest q = request(rs, cols);
    q.reportId = QStringLiteral("RV1");
    q.countNum = QStringLiteral("40");
    // Fills each slot with its own number, counted from 1, so that the loop at the end can tell a
    // lost line from a repeated one.
    for (size_t i = 0; i < q.footers.size(); ++i)
        q.footers[i] = QStringLiteral("FOOTER %1").arg(i + 1);
    q.additionalFooter = QStringList{QStringLiteral("LAST FOOTER")};

    RecordingViewerPrinter printer;
    // The scope holds a pointer to the printer. Declared after it, the scope is destroyed first
    // and never points to a printer that is gone.
    ViewerPrinterScope scope(&printer);
    auto viewer = open(q);
    ASSERT_EQ(viewer->report().pages().size(), 1);
    EXPECT_FALSE(viewer->report().complete()) << "the footer lines do not fit under 40 rows";
    // One page exists at this point, yet two jobs are expected: printAll() has to lay out the rest
    // of the report before it is done, and it closes the viewer afterwards.
    viewer->printAll();
    EXPECT_TRUE(viewer->closed());
    ASSERT_EQ(printer.jobs.size(), 2);
    // Taken after printAll(), because a reference into the page list may not survive pages being
    // added to it.
    const Page &last = viewer->report().pages().last();
    EXPECT_TRUE(labelsWith(last, QStringLiteral("R040")).isEmpty()) << "the continuation holds no rows";
    EXPECT_TRUE(labelStarting(last, QStringLiteral("LAST FOOTER")));
    EXPECT_TRUE(labelStarting(last, QStringLiteral("Total No. Of Patient 40")));
    const QStringList shown = texts(last);
    ASSERT_FALSE(shown.isEmpty());
    // The run date in the middle changes from run to run, so just the two ends of the line are
    // compared. It must also be the last label on the page.
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Report ID RV1      Run Date : ")))
        << shown.last().toStdString();
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral(" Printed by ANITA"))) << shown.last().toStdString();
    // Every footer line stands once, on one page or the other.
    for (int i = 1; i <= 12; ++i) {
        int count = 0;
        // Counts over both pages. "FOOTER 1" is also the start of "FOOTER 10", so a count of 1
        // relies on the whole text being matched.
        for (const Page &p : viewer->report().pages())
            count += int(labelsWith(p, QStringLiteral("FOOTER %1").arg(i)).size());
        EXPECT_EQ(count, 1) << i;
    }
}

TEST_P(ViewerGroups, TextBoxFirstPageEndsEveryGroupAndWrapsACellInOneBox)
{
    // The groups run empty, X, empty. The two empty ones are not adjacent and must stay apart,
    // which gives three groups of one row.
    insertRow(QStringLiteral("A1"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QString(), QString(), 10);
    insertRow(QStringLiteral("A2"), QStringLiteral("TWO"), QStringLiteral("X"), QString(), 20);
    insertRow(QStringLiteral("A3"), QStringLiteral("THREE"), QString(), QString(), 30);
    Recordset rs = rows();
    PrnColumns cols;
    addPrnCol(cols, QStringLiteral("Code"), QStringLiteral("code"), 6);
    addPrnCol(cols, QStringLiteral("Item"), QStringLiteral("name"), 10);
    PrnColOptions amount;
    amount.totals = true;
    amount.grpfl = QStringLiteral("grp");
    addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), 12, amount);
    ReportRequest q = request(rs, cols);
    // Built directly instead of through open(), to pass true as the last argument, which selects
    // the text box form tested here.
    auto viewer = std::make_shared<PagedReportViewer>(q, LabelColl::build(q.columns), ReportStyle{}, true);
    const Page &page = viewer->currentPage();
    EXPECT_TRUE(viewer->report().complete());
    for (const PageLabel &l : page.labels)
        EXPECT_TRUE(l.editableBox || !l.name.isEmpty()) << l.text.toStdString();
    EXPECT_EQ(labelsWith(page, QStringLiteral("X :")).size(), 1)
        << "one grouped column still heads its group";
    // A group of empty values ends like any other: three group totals, the last at the end of the data.
    QList<double> totals;
    for (const PageLabel &c : page.labels) {
        if (c.text.trimmed() != QLatin1String("Total ::")) continue;
        for (const PageLabel &a : page.labels)
            if (a.top == c.top && a.align == PageLabel::Right) totals << toNumber(a.text);
    }
    EXPECT_EQ(totals, (QList<double>{10, 20, 30}));
    // 25 letters in a column of 10 make lines of 10, 10 and 5. They stay in one label, joined by
    // line breaks, and its height is three lines of 230 twips, 690 in all.
    const QList<PageLabel> wrapped = labelsWith(page, QStringLiteral("ABCDEFGHIJ\r\nKLMNOPQRST\r\nUVWXY"));
    ASSERT_EQ(wrapped.size(), 1);
    EXPECT_EQ(wrapped.first().height, 3 * 230);
    const PageLabel *grand = labelStarting(page, QStringLiteral("Grand Total: ->"));
    ASSERT_TRUE(grand);
    for (const PageLabel &a : page.labels)
        if (a.top == grand->top && a.align == PageLabel::Right) {
            EXPECT_DOUBLE_EQ(toNumber(a.text), 60);
        }
    // The search text is in small letters and the cell in capitals, so the match must ignore case.
    // The page is held by reference, so the new colour shows in it.
    viewer->search(QStringLiteral("two"));
    EXPECT_EQ(labelsWith(page, QStringLiteral("TWO")).first().color, 0x640064u);
}

// The cases of a TEST_P suite run only once the suite is instantiated with parameter values.
DRAV_DB_TEST_KINDS(ViewerGroups);
