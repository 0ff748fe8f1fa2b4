/*
 * Runs text reports through TextLinePrinter and compares the bytes that reach a file, the printer
 * or the draft preview. The fixture puts its own functions behind the report windows and a
 * recording printer behind the backend, and restores the earlier ones in TearDown. A test sets the
 * dialog's answer and the report's options first, then calls startReport, printLine and endReport,
 * and reads the result last. Messages are announced to the prompt before the call that raises
 * them.
 */
#include "ReportTestSupport.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "reports/printing/TextLinePrinter.h"
#include "support/DbTest.h"

#include <QDir>
#include <QFile>

using namespace drav;
using namespace drav::test;

namespace {

class TextPrinterTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        setPageTun();
        initPrinterCodes();
        m_previousWindows = setReportWindows({});
        ReportWindows windows;
        // Reads answer when the dialog is asked for, not when it is installed, so a test may set
        // it after SetUp. An empty answer stands for Cancel.
        windows.choosePrint = [this](const PrintChoice &proposed) -> std::optional<PrintChoice> {
            proposals << proposed;
            return answer;
        };
        windows.showDraft = [this](const QByteArray &text, bool) { drafts << text; };
        windows.tell = showNotices;
        windows.ask = askQuestion;
        setReportWindows(std::move(windows));
        // The backend is a plain pointer to a member of this fixture, so TearDown has to put the
        // old one back before the member goes.
        m_previousPrinter = setPrinterBackend(&printer);
    }
    void TearDown() override
    {
        setPrinterBackend(m_previousPrinter);
        setReportWindows(std::move(m_previousWindows));
        app().tun.clear();
        clearPrinterCodes();
        HomeTest::TearDown();
    }
    // The choice the dialog hands back: the report into a file of the home folder.
    PrintChoice toFile(const QString &name = QStringLiteral("out.txt"))
    {
        PrintChoice c;
        c.output = QDir(home()).absoluteFilePath(name);
        return c;
    }
    QByteArray fileBytes(const QString &name = QStringLiteral("out.txt"))
    {
        // A file that was never written gives a marker, so it cannot pass for an empty report.
        QFile f(QDir(home()).absoluteFilePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void printLines(LineReport &report, int count)
    {
        for (int i = 1; i <= count; ++i)
            report.printLine(QStringLiteral("LINE %1").arg(i));
    }

    std::optional<PrintChoice> answer;
    QList<PrintChoice> proposals;
    QList<QByteArray> drafts;
    RecordingPrinter printer;

private:
    ReportWindows m_previousWindows;
    PrinterBackend *m_previousPrinter = nullptr;
};

// Splitting at the line feed leaves the carriage return on each line, and the last element is what
// follows the final line end, such as a lone form feed.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    return bytes.split('\n');
}

const QByteArray kHead1 =
    "\x0E" + alignCentre(QStringLiteral("CITY HOSPITAL PHARMACY"), 39).toLatin1() + "\x0E\r";

TEST_F(TextPrinterTest, PagesHoldSeventyLinesWithTheFirmHeadingAndEndWithAFormFeed)
{
    answer = toFile();
    TextLinePrinter report;
    ASSERT_TRUE(report.startReport());
    printLines(report, 150);
    report.endReport();

    const QByteArray out = fileBytes();
    const QList<QByteArray> lines = linesOf(out);
    // Heading: the firm's name wide across the page, the address with the page number; a blank third line
    // is left out.
    EXPECT_EQ(lines.at(0), kHead1);
    EXPECT_EQ(lines.at(1), alignCentre(QStringLiteral("MAIN ROAD"), 75).toLatin1() + " 1\r");
    EXPECT_EQ(lines.at(2), alignCentre(QStringLiteral("PHONE 123"), 78).toLatin1() + "\r");
    EXPECT_EQ(lines.at(69), "LINE 67\r"); // the 70th counted line
    EXPECT_EQ(lines.at(70), "\f\r");
    EXPECT_EQ(lines.at(71), kHead1);
    EXPECT_EQ(lines.at(72), alignCentre(QStringLiteral("MAIN ROAD"), 75).toLatin1() + " 2\r");
    EXPECT_EQ(lines.at(74), "LINE 68\r");
    EXPECT_TRUE(out.endsWith("LINE 150\r\n\f")) << "a lone form feed closes the report";
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(proposals.size(), 1);
}

TEST_F(TextPrinterTest, ThreeFooterLinesShortenTheBodyToSixtySevenLines)
{
    answer = toFile();
    TextLinePrinter report;
    PageFooter footer;
    // A blank footer line is left out like the unset ones, so three lines remain and the body
    // shrinks from 70 to 67. The template in the next line becomes the page number.
    footer.lines[0] = QStringLiteral("FOOT A");
    footer.lines[1] = QStringLiteral("   ");
    footer.lines[2] = QStringLiteral("FOOT {'pageno'|r_getval}");
    footer.lines[5] = QStringLiteral("FOOT C");
    report.setPageFooter(footer);
    ASSERT_TRUE(report.startReport());
    printLines(report, 100);
    report.endReport();

    const QList<QByteArray> lines = linesOf(fileBytes());
    // 3 heading lines and 64 rows make 67 counted lines, then the footer and the form feed.
    EXPECT_EQ(lines.at(66), "LINE 64\r");
    EXPECT_EQ(lines.at(67), "FOOT A\r");
    EXPECT_EQ(lines.at(68), "FOOT 1\r");
    EXPECT_EQ(lines.at(69), "FOOT C\r");
    EXPECT_EQ(lines.at(70), "\f\r");
    EXPECT_EQ(lines.at(71), kHead1);
}

TEST_F(TextPrinterTest, APageRangeWritesOnlyItsPagesAndConfirmsEachOne)
{
    answer = toFile();
    answer->printAll = false;
    answer->pageFrom = 2;
    answer->pageTo = 3;
    answer->confirmPage = true;
    prompt.expectMessage(QStringLiteral("Please insert next Page"));
    prompt.expectMessage(QStringLiteral("Please insert next Page"));
    TextLinePrinter report;
    ASSERT_TRUE(report.startReport());
    printLines(report, 300); // five pages of 67 rows
    report.endReport();

    const QByteArray out = fileBytes();
    EXPECT_TRUE(
        out.startsWith(kHead1 + "\n" + alignCentre(QStringLiteral("MAIN ROAD"), 75).toLatin1() + " 2\r\n"));
    // These are the breaks that end pages 2 and 3; the closing form feed has no line end and is
    // not counted.
    EXPECT_EQ(out.count("\f\r\n"), 2);
    EXPECT_TRUE(out.contains("\r\nLINE 68\r\n"));
    EXPECT_TRUE(out.contains("\r\nLINE 201\r\n"));
    EXPECT_FALSE(out.contains("\r\nLINE 67\r\n"));
    EXPECT_FALSE(out.contains("\r\nLINE 202\r\n"));
    EXPECT_TRUE(out.endsWith("\f\r\n\f")) << "the closing form feed is written whatever the range";
    EXPECT_EQ(report.pageNo(), 5);
}

TEST_F(TextPrinterTest, CancellingTheDialogLeavesNoFileAndNoJob)
{
    answer.reset();
    TextLinePrinter report;
    EXPECT_FALSE(report.startReport());
    EXPECT_TRUE(report.abandoned());
    report.endReport();
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_TRUE(drafts.isEmpty());
    // Looks only at names containing out, so other text files in the home folder do not matter.
    EXPECT_EQ(
        QDir(home()).entryList({QStringLiteral("*.txt")}, QDir::Files).filter(QStringLiteral("out")).size(),
        0);
}

TEST_F(TextPrinterTest, AFileThatCannotBeOpenedOffersRetryAndCancel)
{
    // The folder does not exist, so opening fails. Retry asks the dialog again, gets the same
    // answer and fails a second time, and Cancel then ends the start.
    answer = toFile(QStringLiteral("missing-folder/out.txt"));
    prompt.expectMessage(QStringLiteral("NO FILE NAME"), Answer::Retry);
    prompt.expectMessage(QStringLiteral("NO FILE NAME"), Answer::Cancel);
    TextLinePrinter report;
    EXPECT_FALSE(report.startReport());
    EXPECT_EQ(proposals.size(), 2) << "Retry shows the dialog again";
    report.endReport();
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(TextPrinterTest, TheProgramsOwnFilesAreRefused)
{
    answer = toFile(QStringLiteral("DRAVCONN.txt"));
    prompt.expectMessage(QStringLiteral("one of the program's own files"), Answer::Cancel);
    TextLinePrinter report;
    EXPECT_FALSE(report.startReport());
    EXPECT_FALSE(QFile::exists(QDir(home()).absoluteFilePath(QStringLiteral("DRAVCONN.txt"))));
}

struct PageLenCase {
    const char *name;
    // No value means that setPageLen is not called at all, which differs from calling it with 0.
    std::optional<int> pageLen; // setPageLen before the start
    bool twelveInch;
    QByteArray prefix; // in front of the first written line
    int pageLength;
};

class PageLengthCodes : public TextPrinterTest, public ::testing::WithParamInterface<PageLenCase> {};

TEST_P(PageLengthCodes, GoBeforeTheFirstLineOnly)
{
    const PageLenCase &c = GetParam();
    // A choice without an output file sends the report to the printer.
    answer = PrintChoice{};
    answer->twelveInch = c.twelveInch;
    TextLinePrinter report;
    if (c.pageLen) report.setPageLen(*c.pageLen);
    ASSERT_TRUE(report.startReport());
    report.printLine(QStringLiteral("X"));
    report.endReport();
    ASSERT_EQ(printer.jobs.size(), 1) << "the text goes to the printer whole, as one job";
    EXPECT_TRUE(printer.jobs.first().startsWith(c.prefix + kHead1)) << c.name;
    // The literal is split because a hex escape takes in each hex digit that follows, and C is
    // one. The count shows that the code is sent once or not at all.
    EXPECT_EQ(printer.jobs.first().count("\x1B"
                                         "C"),
              c.prefix.isEmpty() ? 0 : 1)
        << c.name;
    EXPECT_EQ(report.pageLength(), c.pageLength) << c.name;
}

// A positive length set by the program wins over the twelve-inch box, which alone gives 72. Zero
// and negative lengths are ignored: the page stays at 72 lines and no code is sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageLengthCodes,
    ::testing::Values(PageLenCase{"66 lines", 66, false, codes({27, 'C', 66}), 66},
                      PageLenCase{"twelve inches", std::nullopt, true, codes({27, 'C', 72}), 72},
                      PageLenCase{"66 lines with the box", 66, true, codes({27, 'C', 66}), 66},
                      PageLenCase{"zero keeps the setting", 0, false, QByteArray(), 72},
                      PageLenCase{"negative keeps the setting", -5, false, QByteArray(), 72}));

TEST_F(TextPrinterTest, LinesFollowTheirOptions)
{
    setPageTun(72, 0, 2);
    answer = PrintChoice{};
    TextLinePrinter report;
    report.setPrintHeader(false);
    ASSERT_TRUE(report.startReport());
    report.printLine(QStringLiteral("A@#B"));                         // written empty, counted
    report.printLine(QStringLiteral("   "), {.printIfBlank = false}); // neither written nor counted
    // The leading b is not printed; it puts 27 71 in front of NET and 27 72 after it.
    report.printLine(QStringLiteral("bNET"), {.callFline = true});    // the code before the margin
    report.printLine(QStringLiteral("P{'pageno'|r_getval}"), {.callDyn = true}); // a template
    // Three of the four calls counted a line, so the next line to print is the fourth.
    EXPECT_EQ(report.currentLine(), 4);
    report.printLine(QString(QChar(12))); // a page the producer breaks: no header
    EXPECT_EQ(report.pageNo(), 2);
    EXPECT_EQ(report.currentLine(), 1);
    report.printLine(QStringLiteral("P{'pageno'|r_getval}"), {.callDyn = true});
    report.endReport();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs.first(), "\r\n" + QByteArray("  ") + codes({27, 71}) + "NET" + codes({27, 72}) +
                                        "\r\n  P1\r\n\f\r\n  P2\r\n\f");
}

// What a template line has to say (a function not found, the variables shown) reaches the report window's
// tell as the line is printed, and the line prints on.
TEST_F(TextPrinterTest, ATemplateLineTellsWhatItsEvaluationSaid)
{
    answer = PrintChoice{};
    TextLinePrinter report;
    report.setPrintHeader(false);
    ASSERT_TRUE(report.startReport());
    prompt.expectMessage(
        QStringLiteral("Function not found Object doesn't support this property or method r_nosuch"));
    report.printLine(QStringLiteral("A{'x'|r_nosuch}B"), {.callDyn = true});
    // Checked before endReport, so the message must have come while the line was being printed.
    EXPECT_TRUE(prompt.allAnswered());
    // The list of variables shows; the printer's own values (the page number) are not among them.
    prompt.expectMessage(QString());
    report.printLine(QStringLiteral("C{|r_showvars}D"), {.callDyn = true});
    EXPECT_TRUE(prompt.allAnswered());
    ASSERT_FALSE(prompt.shown().isEmpty());
    EXPECT_FALSE(prompt.shown().last().contains(QLatin1String("pageno"), Qt::CaseInsensitive));
    report.endReport();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs.first().contains("AxB\r\n")) << printer.jobs.first().toStdString();
    EXPECT_TRUE(printer.jobs.first().contains("CD\r\n"));
}

// The ten rows take indexes 0 to 9 and blank lines fill 10 to 63, which puts F1 at index 64, the
// 65th line. The closing form feed follows F3 directly.
TEST_F(TextPrinterTest, TheReportFooterFillsTheLastPage)
{
    answer = toFile();
    TextLinePrinter report;
    report.setPrintHeader(false);
    PageFooter footer;
    footer.lines = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3")};
    footer.isReportFooter = true;
    footer.reportFooterLines = 5;
    report.setPageFooter(footer);
    report.setFooterOnLastPage(true);
    ASSERT_TRUE(report.startReport());
    printLines(report, 10);
    report.endReport();
    const QList<QByteArray> lines = linesOf(fileBytes());
    // Blank lines up to line 72 - 2 - 5 = 65, then the three footer lines, no page break in the body.
    EXPECT_EQ(lines.at(9), "LINE 10\r");
    EXPECT_EQ(lines.at(63), "\r");
    EXPECT_EQ(lines.at(64), "F1\r");
    EXPECT_EQ(lines.at(66), "F3\r");
    EXPECT_EQ(lines.at(67), "\f");
}

// A page break inside the header would print the header again and break again without end. The
// seven header lines do not fit the body, yet the report finishes with a single break, on page 2.
TEST_F(TextPrinterTest, AHeaderLongerThanThePageRunsOverInsteadOfLooping)
{
    answer = toFile();
    TextLinePrinter report;
    report.setPrintableLines(6);
    report.setRepHeader({QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3")});
    ASSERT_TRUE(report.startReport()); // 3 firm lines, a blank and 3 heading lines on a 4-line body
    printLines(report, 1);
    report.endReport();
    EXPECT_EQ(report.pageNo(), 2);
}

TEST_F(TextPrinterTest, TheDraftFileIsPrintedRawOncePerCopyWithOneTearOffSheet)
{
    answer = PrintChoice{};
    answer->alternateFile = true;
    answer->copies = 3;
    TextLinePrinter report;
    report.setTearOff(true);
    ASSERT_TRUE(report.startReport());
    printLines(report, 5);
    report.endReport();
    ASSERT_EQ(printer.jobs.size(), 3);
    EXPECT_EQ(printer.jobs.at(0), report.bytes());
    EXPECT_EQ(printer.jobs.at(1), report.bytes());
    EXPECT_EQ(printer.jobs.at(2), report.bytes());
    // The sheet is fed once for the whole report, not once for each of the three copies.
    EXPECT_EQ(printer.tearOffs, 1);
    EXPECT_EQ(printer.jobNames.first(), QStringLiteral("DRAVOLIN..Report"));
}

TEST_F(TextPrinterTest, WithoutAPrinterTheUserMayCancel)
{
    printer.present = false;
    answer = PrintChoice{};
    prompt.expectMessage(QStringLiteral("NO FILE NAME"), Answer::Cancel);
    TextLinePrinter report;
    EXPECT_FALSE(report.startReport());
    report.endReport();
    EXPECT_TRUE(printer.jobs.isEmpty());
}

// answer stays empty, which would cancel the report if the dialog were asked. That startReport
// succeeds therefore shows that the dialog was skipped, and the text lands in drafts instead of a
// print job.
TEST_F(TextPrinterTest, APreviewSkipsTheDialogAndGoesToTheDraftPreview)
{
    TextLinePrinter report;
    ASSERT_TRUE(report.startReport(true, true));
    printLines(report, 2);
    report.endReport();
    EXPECT_TRUE(proposals.isEmpty());
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_TRUE(drafts.first().endsWith("LINE 2\r\n\f"));
    EXPECT_TRUE(printer.jobs.isEmpty());
}

} // namespace
