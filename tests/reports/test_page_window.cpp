/*
 * Checks how report lines become pages and how the page window shows and prints them. The first
 * tests feed lines to a PageWindow and read its model, which holds the drawn pages with their
 * segments beside the plain text with the printer codes. The later ones open a PageWindowForm on
 * such a model and drive it by keys and buttons, and the last one reaches the same pages through
 * TextLinePrinter. Settings, printer codes, report windows and the printer backend are global, so
 * whatever a test replaces has to be put back before the next one.
 */
#include "PdfOutputChoice.h"
#include "ReportTestSupport.h"
#include "UiTest.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/printing/TextLinePrinter.h"
#include "reports/viewers/PageWindow.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// Gives each test a page of 65 lines without margins and the printer codes filled in. Page breaks
// and the cutting at bold codes rest on both, so a test that needs other settings calls setPageTun
// again before it makes its PageWindow.
class PageWindowTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        setPageTun(65, 0, 0);
        initPrinterCodes();
    }
    void TearDown() override
    {
        // Codes and settings live outside the fixture and would reach the next test, so they are
        // cleared before the base tears down.
        clearPrinterCodes();
        app().tun.clear();
        HomeTest::TearDown();
    }
    PrinterScope scope;
};

// The line on which the first page ends, for a page length, a bottom margin and footer lines.
struct BreakCase {
    int pageLen;
    int bottom;
    int footerLines;
    bool continued;
    int lastLine; // the line number that brings the page to its end, counted from 1
};

class PageBreaks : public PageWindowTest, public ::testing::WithParamInterface<BreakCase> {};

// The body gets the page length less the bottom margin, the footer lines and one line for the
// continued text. For 65, 2 and 6 that is 57 rows, so the row that would be number 58 marks the
// end.
TEST_P(PageBreaks, FollowLengthMarginFooterAndTheContinuedLine)
{
    const BreakCase &c = GetParam();
    PageWindow report;
    report.setPrintHeader(false);
    report.setPageLen(c.pageLen);
    report.setBottomMargin(c.bottom);
    if (c.continued) report.requireContinuedToNextPage();
    if (c.footerLines > 0) {
        // The footer has to be set before the report starts, so that the first page already leaves
        // room for it.
        PageFooter footer;
        for (int i = 0; i < c.footerLines; ++i)
            footer.lines[size_t(i)] = QStringLiteral("FOOT %1").arg(i + 1);
        report.setPageFooter(footer);
    }
    report.startReport();
    int printed = 0;
    // The page number changes while the last row that fits is printed, so printed then holds the
    // body lines of page 1.
    while (report.pageNo() == 1) {
        report.printLine(QStringLiteral("ROW %1").arg(++printed));
        // Stops the loop if a page never ends.
        ASSERT_LT(printed, 200);
    }
    // currline went past the limit with this line: it is the page's last body line.
    EXPECT_EQ(printed + 1, c.lastLine);
    const Page &first = report.model()->pages.first();
    // Rows, continued line and footer together fill the page length less the bottom margin, as 57
    // + 6 = 63 for a length of 65 and a margin of 2.
    int expectedLines = printed + c.footerLines + (c.continued ? 1 : 0);
    EXPECT_EQ(first.lines.size(), expectedLines);
    if (c.continued) {
        // With the rows at 0 to printed - 1, this index is the line right after the body.
        EXPECT_TRUE(
            first.lines.at(printed).segments.first().text.contains(QStringLiteral("Continued to Next Page")));
    }
    if (c.footerLines > 0) {
        EXPECT_EQ(first.lines.last().segments.first().text, QStringLiteral("FOOT %1").arg(c.footerLines));
    }
}

// One plain case, then the footer and the continued line each on their own, then another length
// without a margin: 72 - 2 = 70 rows, so the limit falls on 71.
INSTANTIATE_TEST_SUITE_P(Cases, PageBreaks,
                         ::testing::Values(BreakCase{65, 2, 0, false, 64}, BreakCase{65, 2, 6, false, 58},
                                           BreakCase{65, 2, 0, true, 63}, BreakCase{72, 0, 2, false, 71}));

// One printed line and the pieces expected from it; texts, bold and sizes run in parallel, one
// entry for each segment.
struct SegmentCase {
    const char *name;
    QByteArray line;
    int left;
    QStringList texts;
    QList<bool> bold;
    QList<int> sizes;
};

class Segments : public PageWindowTest, public ::testing::WithParamInterface<SegmentCase> {};

// A bold code ends the current piece and starts another, and the left margin becomes a piece of
// its own when a code follows it. A line without bold codes stays whole.
TEST_P(Segments, CutTheLineAtItsBoldAndWideCodes)
{
    const SegmentCase &c = GetParam();
    // The margin comes from the settings, so they are written before the PageWindow is made.
    setPageTun(65, 0, c.left);
    PageWindow report;
    report.setPrintHeader(false);
    report.startReport();
    report.printLine(QString::fromLatin1(c.line));
    const PageLine &line = report.model()->pages.first().lines.first();
    QStringList texts;
    QList<bool> bold;
    QList<int> sizes;
    for (const PageSegment &s : line.segments) {
        texts << s.text;
        bold << s.bold;
        sizes << s.pointSize;
    }
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_EQ(bold, c.bold) << c.name;
    EXPECT_EQ(sizes, c.sizes) << c.name;
    // The plain text keeps the codes and the margin, with a single ampersand.
    EXPECT_EQ(report.model()->plainLines.first().toLatin1(),
              (c.left ? QByteArray(c.left, ' ') : QByteArray()) +
                  (c.line.contains("@#") ? QByteArray() : c.line))
        << c.name;
}

// When a line ends with the code that turns bold off, an empty last piece remains and is still
// marked bold, unlike the "c" of the first case, which has text and is plain. The enlarged line is
// drawn in 18 points and its empty rest in 16. For @# the whole text goes, on both sides of the
// mark, and only the margin is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, Segments,
    ::testing::Values(SegmentCase{"bold in the middle",
                                  "a\x1B"
                                  "Gb\x1B"
                                  "Hc",
                                  0,
                                  {"a", "b", "c"},
                                  {false, true, false},
                                  {10, 10, 10}},
                      SegmentCase{"enlarged",
                                  "\x0E\x1B"
                                  "GTOTAL\x1B"
                                  "H\x14",
                                  2,
                                  {"  ", "TOTAL", ""},
                                  {false, true, true},
                                  {18, 18, 16}},
                      SegmentCase{"condensed alone is one piece", "\x0Fsmall", 0, {"small"}, {false}, {10}},
                      SegmentCase{"an ampersand shows once", "R & D", 0, {"R & D"}, {false}, {10}},
                      SegmentCase{"@# empties the line", "X@#Y", 3, {"   "}, {false}, {10}},
                      SegmentCase{"bold after the margin",
                                  "\x1B"
                                  "GNET\x1B"
                                  "H",
                                  2,
                                  {"  ", "NET", ""},
                                  {false, true, true},
                                  {10, 10, 10}}));

// The heading takes seven lines of each page: name, three address lines, a blank one, then "Stock"
// and the page number. The empty second report heading takes no line, which is why "Page 2" stands
// at index 6.
TEST_F(PageWindowTest, HeadingsCarryTheFirmThePageNumberAndTheCaption)
{
    PageWindow report;
    // With 20 lines a page and seven of them heading, the 20 rows cannot fit on one page.
    report.setPageLen(20);
    // The placeholder in the third line is worked out anew for each page, giving "Page 1" and then
    // "Page 2".
    report.setRepHeader({QStringLiteral("Stock"), QString(), QStringLiteral("Page {'pageno'|r_getval}")});
    report.startReport();
    for (int i = 0; i < 20; ++i)
        report.printLine(QStringLiteral("ROW %1").arg(i + 1));
    const auto &pages = report.model()->pages;
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages.at(0).caption, QStringLiteral("Report for Stock Pageno (1)"));
    EXPECT_EQ(pages.at(1).caption, QStringLiteral("Report for Stock Pageno (2)"));
    // Firm heading: the name bold in 12 points centred in 60, three address lines in 78; a blank line, then
    // the report heading lines that are not blank.
    const Page &second = pages.at(1);
    // The setting has a space on both sides of the name; it is trimmed before it is centred.
    EXPECT_EQ(second.lines.at(0).segments.first().text,
              alignCentre(QStringLiteral("CITY HOSPITAL PHARMACY"), 60));
    EXPECT_TRUE(second.lines.at(0).segments.first().bold);
    EXPECT_EQ(second.lines.at(0).segments.first().pointSize, 12);
    // The third address setting is a single space and still takes its line, as 78 blanks.
    EXPECT_EQ(second.lines.at(2).segments.first().text, alignCentre(QString(), 78));
    EXPECT_EQ(second.lines.at(4).segments.first().text, QString());
    EXPECT_EQ(second.lines.at(5).segments.first().text, QStringLiteral("Stock"));
    EXPECT_EQ(second.lines.at(6).segments.first().text, QStringLiteral("Page 2"));
    EXPECT_EQ(pages.at(0).lines.at(6).segments.first().text, QStringLiteral("Page 1"));
    // A page starts at line 1 of its grid.
    EXPECT_EQ(second.lines.first().lineNo, 1);
    EXPECT_EQ(PageModel::lineTop(second.lines.first().lineNo), 340);
}

TEST_F(PageWindowTest, TheFirmHeadingIsCentredInTheChosenWidths)
{
    struct Case {
        int centre;
        int fontSize;
        int nameWidth;
        int addressWidth;
        int addressSize;
    };
    // A centre of 0 leaves the usual widths and a font size of 0 the usual 10 points. A centre of
    // 100 widens the address to 100 and the name to 77. A report size of 9 changes the address
    // size and gives the name the full 78.
    for (const Case c : {Case{0, 0, 60, 78, 10}, Case{100, 0, 77, 100, 10}, Case{0, 9, 78, 78, 9}}) {
        PageWindow report;
        report.setCentreForHeaderCharacters(c.centre);
        report.setReportFontSize(c.fontSize);
        report.startReport();
        const Page &page = report.model()->pages.first();
        const PageSegment &name = page.lines.at(0).segments.first();
        const PageSegment &address = page.lines.at(1).segments.first();
        EXPECT_EQ(name.text.size(), c.nameWidth) << c.centre;
        EXPECT_EQ(name.pointSize, 12) << "the firm's name keeps its size";
        EXPECT_EQ(address.text, alignCentre(QStringLiteral("MAIN ROAD"), c.addressWidth)) << c.centre;
        EXPECT_EQ(address.pointSize, c.addressSize) << c.centre;
    }
}

// Setting fills a line whatever was there, while replacing works only on a line already set: 2
// becomes SECOND and the unset 20 stays out.
TEST_F(PageWindowTest, HeaderLineSettersKeepToTheirNumbers)
{
    PageWindow report;
    report.setPrintHeader(false);
    report.setHeaderLine(0, QStringLiteral("ZERO")); // any number out of 1 to 32 is line 33
    report.setHeaderLine(40, QStringLiteral("FORTY"));
    report.setHeaderLine(2, QStringLiteral("TWO"));
    report.replaceHeaderLine(20, QStringLiteral("IGNORED"));
    report.replaceHeaderLine(2, QStringLiteral("SECOND"));
    report.startReport();
    QStringList texts;
    for (const PageLine &line : report.model()->pages.first().lines)
        texts << line.segments.first().text;
    EXPECT_EQ(texts, QStringList({QString(), QStringLiteral("SECOND"), QStringLiteral("FORTY")}));
}

// The form feed is a line of its own in the plain text and starts a page in the model. The end of
// the report adds one more form feed but no third page.
TEST_F(PageWindowTest, AFormFeedStartsAPageAndTheEndClosesThePlainText)
{
    PageWindow report;
    report.setPrintHeader(false);
    report.startReport();
    report.printLine(QStringLiteral("A"));
    report.printLine(QString(QChar(12)));
    report.printLine(QStringLiteral("B"), {.printIfBlank = false});
    // With printIfBlank off a line of spaces is dropped, while "B" above is printed, so page 2
    // holds one line.
    report.printLine(QStringLiteral("  "), {.printIfBlank = false});
    report.endReport();
    EXPECT_EQ(report.model()->pages.size(), 2);
    EXPECT_EQ(report.model()->pages.at(1).lines.size(), 1);
    EXPECT_EQ(report.model()->plainText(), QByteArray("A\r\n\f\r\nB\r\n\f\r\n"));
    // Ending the report hands the pages to the window callback, here once.
    EXPECT_EQ(scope.pageWindows, 1);
}

// The bounds of the font size are tried from both sides: 5 and 21 fall back to 10 points, and 6 is
// taken as it is.
TEST_F(PageWindowTest, PageLengthZeroKeepsTheSettingAndTheFontSizeIsBounded)
{
    setPageTun(0, 0, 0);
    PageWindow report;
    EXPECT_EQ(report.pageLength(), 65) << "a page length setting of 0 gives 65";
    report.setPageLen(0);
    EXPECT_EQ(report.pageLength(), 65);
    report.setPageLen(66);
    EXPECT_EQ(report.pageLength(), 66);
    report.setPrintHeader(false);
    for (int size : {5, 21}) {
        report.setReportFontSize(size);
        // No startReport was called; the first line printed has to open page 1 by itself.
        report.printLine(QStringLiteral("x"));
        EXPECT_EQ(report.model()->pages.first().lines.last().segments.first().pointSize, 10) << size;
    }
    report.setReportFontSize(6);
    report.printLine(QStringLiteral("x"));
    EXPECT_EQ(report.model()->pages.first().lines.last().segments.first().pointSize, 6);
    // The first drawn line carried the printer's page-length code in the plain text, and only that one.
    EXPECT_EQ(report.model()->plainLines.first().toLatin1(), codes({27, 'C', 66}) + "x");
    EXPECT_EQ(report.model()->plainLines.at(1), QStringLiteral("x"));
}

// The end of the report fills the page with empty lines so that the footer lands at its bottom.
// The line kept for the continued text breaks the page earlier, so the fill has to stop at the
// break as well as at the footer.
TEST_F(PageWindowTest, TheLastPageFillEndsWhenTheContinuedLineBreaksThePage)
{
    PageWindow report;
    report.setPrintHeader(false);
    report.setPageLen(20);
    report.requireContinuedToNextPage();
    PageFooter footer;
    footer.lines[0] = QStringLiteral("SIGN");
    report.setPageFooter(footer);
    report.setFooterOnLastPage(true);
    report.startReport();
    report.printLine(QStringLiteral("ROW"));
    report.endReport(); // would fill forever if it waited for the footer's line
    const auto &pages = report.model()->pages;
    // The break met during the fill opens the second page, and the footer closes the first.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.first().lines.last().segments.first().text, QStringLiteral("SIGN"));
}

TEST_F(PageWindowTest, TheWindowPagesWithNextBackAndClosesWithEsc)
{
    PageWindow report;
    report.setPrintHeader(false);
    report.startReport();
    // At 65 lines a page, 150 rows need three pages: the middle one has both neighbours, the outer
    // ones lack Back or Next.
    for (int i = 1; i <= 150; ++i)
        report.printLine(QStringLiteral("ROW %1").arg(i));
    report.endReport();
    ASSERT_EQ(report.model()->pages.size(), 3);

    PageWindowForm form(report.model());
    showActive(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report..........  Pageno (1)"));
    EXPECT_FALSE(form.backButton()->isVisible());
    // The focus widget is looked up at each press, because the buttons hide at the first and last
    // page and the focus can move. The wait lets the click of a shortcut finish before the page is
    // checked.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        waitForButtonClicks();
    };
    ASSERT_TRUE(QApplication::focusWidget());
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form.pageIndex(), 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report..........  Pageno (2)"));
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form.pageIndex(), 2);
    EXPECT_FALSE(form.nextButton()->isVisible());
    key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(form.pageIndex(), 1);
    key(Qt::Key_F5);
    EXPECT_FALSE(form.buttonBar()->isVisible());
    // The bar with its buttons is hidden now, so the key goes to the form itself and does not
    // depend on where the focus went.
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_TRUE(form.buttonBar()->isVisible());
    key(Qt::Key_Escape);
    // The window closes by way of the event loop, so pending events run before the check.
    settle();
    EXPECT_FALSE(form.isVisible());
}

// Printing is refused without a printer before any page is handed over. With one, the text of the
// copies box is read as a whole number: 2.5 prints 2 copies, and 0, nothing or letters print none.
TEST_F(PageWindowTest, PrintingNeedsAPrinterAndFollowsTheCopiesBox)
{
    PageWindow report;
    report.setPrintHeader(false);
    report.startReport();
    report.printLine(QStringLiteral("ONLY"));
    report.endReport();
    QList<int> printed;
    // The page printer is shared by all forms, so the earlier one is kept. This one only notes the
    // copies and reports success.
    const auto previous = PageWindowForm::setPagePrinter([&printed](const Page &, int copies) {
        printed << copies;
        return true;
    });
    PageWindowForm form(report.model());
    showActive(&form);

    scope.printer.present = false;
    // The message says how to add a printer on this system, and where the PDF output is.
    prompt.expectMessage(
        QStringLiteral("No printer is added. To add a printer, open the system's printer "
                       "settings (or CUPS at http://localhost:631); to save the pages as a "
                       "PDF file, choose \"Print to File (PDF)\" as the printer (Set Printer, or "
                       "the window's Printer... button)."));
    form.printPageButton()->click();
    EXPECT_TRUE(printed.isEmpty());

    scope.printer.present = true;
    struct CopiesCase {
        const char *typed;
        int copies; // 0: nothing printed
    };
    for (const CopiesCase c : {CopiesCase{"1", 1}, CopiesCase{"3", 3}, CopiesCase{"2.5", 2},
                               CopiesCase{"0", 0}, CopiesCase{"", 0}, CopiesCase{"abc", 0}}) {
        // Emptied for each case, so that copies from the case before cannot pass for this one.
        printed.clear();
        form.copiesBox()->setText(QString::fromLatin1(c.typed));
        form.printPageButton()->click();
        // Two empty lists are not compared: Qt 6.4's list equality hands memcmp null pointers then.
        if (c.copies)
            EXPECT_EQ(printed, QList<int>{c.copies}) << c.typed;
        else
            EXPECT_TRUE(printed.isEmpty()) << c.typed;
    }

    // Draft preview hands over the plain text.
    form.draftPreviewButton()->click();
    ASSERT_EQ(scope.drafts.size(), 1);
    EXPECT_EQ(scope.drafts.first(), QByteArray("ONLY\r\n\f\r\n"));
    // The replacement refers to the local list, so it must be gone before this test returns.
    PageWindowForm::setPagePrinter(previous);
}

// The draft print to a file names its file as the text printer does: a bare name in the program's folder,
// and never one of the program's own files.
TEST_F(PageWindowTest, TheDraftPrintWritesAFileButNeverOverTheProgramsOwn)
{
    PageWindow report;
    report.setPrintHeader(false);
    report.startReport();
    report.printLine(QStringLiteral("ONLY"));
    report.endReport();
    QString typed;
    ReportWindows windows;
    // Stands for the print dialog and answers with the name in typed. It is captured by reference,
    // so changing typed is enough to choose another file for the next print.
    windows.choosePrint = [&typed](const PrintChoice &) -> std::optional<PrintChoice> {
        PrintChoice c;
        c.output = typed;
        return c;
    };
    const ReportWindows previous = setReportWindows(std::move(windows));
    PageWindowForm form(report.model());
    showActive(&form);
    const auto draftPrint = [&form] {
        form.draftButton()->setFocus();
        QTest::keyClick(form.draftButton(), Qt::Key_Space);
    };
    // Gives no bytes for a file that cannot be opened, so text that comes back shows that the file
    // was written in the program's folder.
    const auto contents = [](const QString &name) {
        QFile file(QDir(appFolder()).absoluteFilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    typed = QStringLiteral("draft.txt");
    draftPrint();
    EXPECT_EQ(contents(typed), QByteArray("ONLY\r\n\f\r\n"));

    typed = QStringLiteral("DRAVCONN.txt");
    {
        // The block closes the file, so "kept" is on the disk before the form tries the same name.
        QFile own(QDir(appFolder()).absoluteFilePath(typed));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("kept");
    }
    prompt.expectMessage(QStringLiteral("one of the program's own files"));
    // The refusal must come before the file is opened for writing: opening alone would empty it,
    // and the text below would no longer be "kept".
    draftPrint();
    EXPECT_EQ(contents(typed), QByteArray("kept"));
    setReportWindows(previous);
}

// With no printer installed F2 says how to add one; "Printer..." offers the PDF output, and F2 then writes
// every page of the report into that one file.
TEST_F(PageWindowTest, F2WritesEveryPageToThePdfOutputWithoutAPrinter)
{
    // An installed printer would take the job and the message about a missing one would not come,
    // so the test runs only where there is none.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    PageWindow report;
    report.setPrintHeader(false);
    report.startReport();
    QStringList lines;
    for (int i = 1; i <= 70; ++i) {
        // Each line has its own number, so a lost, doubled or misplaced line shows when the PDF is
        // read back.
        lines << QStringLiteral("LINE %1 OF THE REPORT").arg(i);
        report.printLine(lines.last());
    }
    report.endReport();
    ASSERT_GE(report.model()->pages.size(), 2);
    // The program's own windows and printers, not the recording ones.
    const ReportWindows previousWindows = setReportWindows({});
    // Puts in the program's own windows and printer backend; the recording printer would only
    // count jobs and write no PDF.
    installReportForms();
    const QString pdf = QDir(home()).absoluteFilePath(QStringLiteral("report.pdf"));
    {
        // The form lives in this block so that it is gone before the windows and the printer are
        // exchanged again.
        PageWindowForm form(report.model());
        showActive(&form);
        prompt.expectMessage(
            QStringLiteral("No printer is added. To add a printer, open the system's printer "
                           "settings (or CUPS at http://localhost:631)"));
        QTest::keyClick(&form, Qt::Key_F2);
        EXPECT_TRUE(prompt.allAnswered());
        // The first F2 had no output to print to, so besides the message it must leave no file.
        EXPECT_FALSE(QFile::exists(pdf));

        // Both answers are queued before the click: the chooser takes the PDF output and then the
        // file name is asked for.
        prompt.expectModal(QStringLiteral("cd1"), choosePdfOutput);
        prompt.expectFile(QStringLiteral("report")); // the PDF's suffix is added
        form.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
        EXPECT_TRUE(prompt.allAnswered());
        // The dialogs took the focus, so the form is made active again before the second F2.
        showActive(&form);
        QTest::keyClick(&form, Qt::Key_F2);
    }
    setReportWindows(previousWindows);
    installReportForms(); // the next test starts without the PDF output chosen
    setReportWindows(previousWindows);
    // installReportForms has just put in the program's own printer again, so the recording one has
    // to be set after it, as the windows were.
    setPrinterBackend(&scope.printer);

    QProcess reader;
    // Reads the PDF with the outside tool pdftotext, which must be installed; the last argument
    // sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QStringList read;
    // The layout mode pads lines with spaces and adds empty ones, so both are removed before the
    // comparison.
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty()) read << l.simplified();
    EXPECT_EQ(read, lines);
    // One PDF page for each page of the report.
    EXPECT_EQ(text.count(QLatin1Char('\f')), report.model()->pages.size());
}

// Choosing the report window turns the text printer's lines into the same kind of page model, and
// nothing goes to the printer.
TEST_F(PageWindowTest, TheTextPrinterOffersTheReportWindowOnTheSamePages)
{
    std::shared_ptr<PageModel> shown;
    ReportWindows windows;
    // Stands for the print dialog and asks for the window; the pages then arrive in showPages.
    windows.choosePrint = [](const PrintChoice &) -> std::optional<PrintChoice> {
        PrintChoice c;
        c.reportWindow = true;
        return c;
    };
    windows.showPages = [&shown](std::shared_ptr<PageModel> pages) { shown = std::move(pages); };
    const ReportWindows previous = setReportWindows(std::move(windows));
    TextLinePrinter report;
    report.setPrintHeader(false);
    ASSERT_TRUE(report.startReport());
    report.printLine(QString::fromLatin1("a\x1B"
                                         "Gb\x1B"
                                         "H"));
    // With the line above this makes 71 lines, more than the 65 of one page and fewer than two
    // pages hold.
    for (int i = 0; i < 70; ++i)
        report.printLine(QStringLiteral("ROW"));
    report.endReport();
    // Put back before the checks below, since showPages refers to the local shown.
    setReportWindows(previous);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pages.size(), 2);
    // "a" plain, "b" bold, as the printer strikes them.
    ASSERT_EQ(shown->pages.first().lines.first().segments.size(), 2);
    // Bold is turned off at the end of the line, and here that leaves no empty last piece, unlike
    // the lines cut by PageWindow.
    EXPECT_FALSE(shown->pages.first().lines.first().segments.at(0).bold);
    EXPECT_TRUE(shown->pages.first().lines.first().segments.at(1).bold);
    EXPECT_TRUE(scope.printer.jobs.isEmpty());
}

} // namespace
