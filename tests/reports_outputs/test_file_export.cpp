/*
 * Checks the files that reports and other parts of the program write, by looking at the result and
 * not at the writers' inner state. The usual path is a request over the fixture's rows, totals
 * from LabelColl::build, a write to HTML, RTF, a workbook or PDF, and then a look at the bytes,
 * the unzipped XML or another program's reading of them. Windows, printers and settings are
 * process-wide, so several tests that swap them keep the old ones and put them back. A request
 * that is written more than once has its rows moved back to the first in between.
 */
#include "FileExportFixture.h"
#include "PdfOutputChoice.h"
#include "ReadBack.h"
#include "UiTest.h"

#include "admin/maintenance/XlsxSheet.h"
#include "admin/settings/SettingsXml.h"
#include "admin/tools/ErrorReport.h"
#include "admin/yearend/TableCopy.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Utility.h"
#include "core/db/ConnectionFile.h"
#include "core/db/TableBuilder.h"
#include "core/rtf/RtfReader.h"
#include "core/schema/Schema.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Backup.h"
#include "core/util/FileWriting.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/DraftPreviewForm.h"
#include "reports/forms/ExportReportDialog.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/QtPrinterBackend.h"
#include "reports/forms/ReportOutputForms.h"
#include "reports/outputs/HtmlReportWriter.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/outputs/ReportSupport.h"
#include "reports/outputs/RtfReportWriter.h"
#include "reports/pdf/PdfWriter.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/TextLinePrinter.h"
#include "support/FileModes.h"
#include "support/FullDisk.h"
#include "support/PdfWords.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

using namespace drav;
using namespace drav::test;

namespace {

// Printer codes that stand around a bold cell text; the HTML writer turns the pair into bold tags,
// as the expected lines below show. G and H can follow the hex escape directly since neither is a
// hex digit.
const QString B = QStringLiteral("\x1bG");
const QString E = QStringLiteral("\x1bH");

QString htmlOf(const std::function<void(HtmlReportWriter &)> &write)
{
    HtmlReportWriter w;
    // A new writer already holds the head of the page, so its length is noted and only what write
    // adds is returned.
    const int head = int(w.bytes().size());
    write(w);
    return QString::fromUtf8(w.bytes().mid(head));
}

TEST(HtmlReportWriter, SpellsEachPieceAsExcelAndBrowsersRead)
{
    // The bytes are compared whole, blanks included. The br style keeps a line break inside one
    // spreadsheet cell, and the number format of xl34 marks a cell as text, the class that a cell
    // with asText gets in the cases below.
    HtmlReportWriter w;
    EXPECT_EQ(
        w.bytes(),
        QByteArray("<HTML>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                   "<style>\r\n<!--table\r\nbr\r\n    {mso-data-placement:same-cell;}\r\n"
                   ".xl34\r\n{mso-style-parent:style0;\r\nmso-number-format:\"\\@\";\r\n"
                   "mso-pattern:auto none;\r\nwhite-space:normal;}\r\n-->\r\n</style>\r\n"
                   "<TITLE> </TITLE>\r\n<BODY>\r\n"));
    struct Case {
        TableCell cell;
        QString line;
    };
    // An align of 1 gives RIGHT and 0 gives left, while a cell that sets none gets no Align. A
    // perc of 25 is written as a percentage, but 120 with colInPerc off as 120 pixels; a cell
    // without perc gets no width at all.
    const QList<Case> cells = {
        {{.text = B + QStringLiteral("Amount") + E,
          .perc = 25,
          .align = 1,
          .backcol = QStringLiteral("bgcolor=\"#E9E9E9\"")},
         QStringLiteral(
             "<TD  Align=RIGHT  bgcolor=\"#E9E9E9\" style=\"WIDTH: 25%\" width=\"25%\" ><B> Amount  "
             "</B></TD>")},
        {{.text = QStringLiteral("x"), .align = 0}, QStringLiteral("<TD  Align=left   > x </TD>")},
        {{.text = QStringLiteral("x"), .perc = 120, .colInPerc = false},
         QStringLiteral("<TD   style=\"WIDTH: 120px\" width=\"120\" > x </TD>")},
        {{.text = QStringLiteral("A<B & C"), .align = 0, .fontName = QStringLiteral("Arial"), .asText = true},
         QStringLiteral("<TD  Align=left  class=xl34   ><font face=\"Arial\"> A&lt;B &amp; C </font></TD>")},
        {{.text = B + QStringLiteral("ICU") + E,
          .align = 0,
          .backcol = QStringLiteral("bgcolor=\"#E9E9E9\""),
          .colspan = 3},
         QStringLiteral("<TD  Align=left  bgcolor=\"#E9E9E9\" colspan=\"3\"  ><B> ICU  </B></TD>")},
    };
    for (const Case &c : cells)
        EXPECT_EQ(HtmlReportWriter::cellLine(c.cell), c.line);

    struct LineCase {
        QString text;
        int fontSize;
        QString written;
    };
    // The mark @# is dropped from the text, and a font size of 0 writes no font element. Character
    // 14 starts bold with no code to end it, so the writer closes it at the end of the line.
    const QList<LineCase> lines = {
        {QStringLiteral("a@#b@#c"), 0, QStringLiteral("abc\r\n")},
        {QStringLiteral("FIRM"), 5, QStringLiteral("<font size=5 >\r\nFIRM\r\n</font>\r\n")},
        {QString(QChar(14)) + QStringLiteral("BIG"), 0, QStringLiteral("<B>BIG </B>\r\n")},
        {QStringLiteral("<DOSFONT>x"), 0,
         QStringLiteral("<span style='font-family:\"Courier New\"'>x </span>\r\n")},
        // Small letters: found, so the span is used, but not removed; it shows as text.
        {QStringLiteral("<dosfont>x"), 0,
         QStringLiteral("<span style='font-family:\"Courier New\"'>&lt;dosfont&gt;x </span>\r\n")},
    };
    for (const LineCase &c : lines)
        EXPECT_EQ(htmlOf([&](HtmlReportWriter &h) { h.printLine(c.text, c.fontSize); }), c.written)
            << c.text.toStdString();
    // The writer puts down each piece as it is called and does not pair them: two paragraphs are
    // opened here and one is closed. An alignment of 2 centres, and -1 leaves the attribute out.
    EXPECT_EQ(htmlOf([](HtmlReportWriter &h) {
                  h.paraStart(2);
                  h.paraStart(-1);
                  h.tableStart({});
                  h.rowStart();
                  h.rowEnd();
                  h.tableEnd();
                  h.endPara();
              }),
              QStringLiteral(
                  "<P  Align=Center >\r\n<P >\r\n<TABLE  >\r\n<TR>\r\n</TR> \r\n\r\n</TABLE>\r\n</P>\r\n"));
}

TEST_P(FileExportTest, TheHtmlTableHoldsEscapedCellsWidthsAndGroupTotals)
{
    ReportRequest req = request(groupedColumns());
    const QString page = html(req);
    // Widths of 30, 10 and 10 characters out of 50.
    for (const char *w : {"width=\"60%\"", "width=\"20%\""})
        EXPECT_TRUE(page.contains(QString::fromLatin1(w))) << w;
    EXPECT_TRUE(page.contains(QStringLiteral(" A&lt;B &amp; C ")));
    EXPECT_FALSE(page.contains(QStringLiteral("A<B")));
    EXPECT_TRUE(page.contains(QStringLiteral(" 05/Apr/24 ")));
    EXPECT_FALSE(page.contains(QStringLiteral("01/Jan/00"))) << "the open-start date is left empty";
    EXPECT_TRUE(page.contains(QStringLiteral("<B> ICU  </B>")));
    // Each group's total starts again; the grand total counts every row.
    EXPECT_TRUE(page.contains(QStringLiteral("<B> Total (2)  </B>")));
    // One group holds two rows, 1,500.00 and 50.00, the next a single row of 10.00. Were the sum
    // not reset between them, the second total would read 1,560.00 and the bold 10.00 would be
    // missing.
    EXPECT_TRUE(page.contains(QStringLiteral("<B> 1,550.00  </B>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B> Total (1)  </B>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B> 10.00  </B>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B> Grand total (3)  </B>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<B> 1,560.00  </B>")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</BODY>\r\n</HTML>\r\n")));
}

// The HTML export names its character set, so a spreadsheet program reads "₹" as the rupee sign and not as
// the Latin-1 letters of its UTF-8 bytes.
TEST_P(FileExportTest, TheHtmlExportNamesUtf8SoASpreadsheetReadsTheRupeeSign)
{
    addSale(QStringLiteral("WARD 3"), QStringLiteral("DR C"), QStringLiteral("₹ PAID IN ADVANCE"),
            QDate(2024, 4, 6), 250.5);
    ReportRequest req = request(groupedColumns());
    LabelColl totals = LabelColl::build(req.columns);
    const QString path = writeReportFile(req, totals, ExportKind::Html, QStringLiteral("rupee.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Declared before any text, in the head.
    const qsizetype declared =
        bytes.indexOf("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    // Stops the test here if the declaration is absent: with a position of -1 the next check would
    // pass wrongly.
    ASSERT_GE(declared, 0) << bytes.left(300).toStdString();
    EXPECT_LT(declared, bytes.indexOf("<BODY>"));
    // The three bytes are the UTF-8 form of the rupee sign, so the file holds the character itself
    // and not an entity.
    EXPECT_TRUE(bytes.contains("\xe2\x82\xb9 PAID IN ADVANCE"));
    const QStringList shown = shownByASpreadsheet(path, QFileInfo(path).absolutePath());
    const auto row = std::find_if(shown.begin(), shown.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("₹ PAID IN ADVANCE|"));
    });
    ASSERT_NE(row, shown.end()) << shown.join('\n').toStdString();
    EXPECT_TRUE(row->endsWith(QStringLiteral("|250.5"))) << row->toStdString();
    // Byte e2 read as Latin-1 is this letter, so finding it means that the declared character set
    // was ignored.
    EXPECT_FALSE(shown.join('\n').contains(QStringLiteral("â"))) << shown.join('\n').toStdString();
}

TEST_P(FileExportTest, ExitWritesNothingAndHtmlIsWrittenThenShown)
{
    QStringList proposed, shown;
    // The stub below captures this by reference, so changing it later is enough to make the same
    // window answer differently in the second half.
    ExportKind choice = ExportKind::Exit;
    setExportWindows(
        {.chooseExport =
             [&](const QString &p) {
                 proposed << p;
                 return ExportAnswer{choice, inHome(QStringLiteral("ward.html"))};
             },
         .showHtml = [&](const QString &caption, const QString &path) { shown << caption << path; }});
    ReportRequest req = request(groupedColumns());
    LabelColl totals = LabelColl::build(req.columns);
    // Exit must leave no trace: done is false, the file named in the answer is not made and the
    // viewer is not called.
    EXPECT_FALSE(exportReport(req, totals).done);
    EXPECT_EQ(proposed, QStringList{inHome(QStringLiteral("Report.html"))});
    EXPECT_FALSE(QFile::exists(inHome(QStringLiteral("ward.html"))));
    EXPECT_TRUE(shown.isEmpty());

    choice = ExportKind::Html;
    req.rs->moveFirst();
    EXPECT_TRUE(exportReport(req, totals).done);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("WARD SALES"), inHome(QStringLiteral("ward.html"))}));
    QFile file(inHome(QStringLiteral("ward.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("DEVI"));
}

// The HTML export as the program's own "View Report" window shows it: the shaded cells are written with the
// colour as every reader takes it, and the view, opened over the report's window, keeps the size it was
// made at: the captions stand on their grey, black text on it, and no caption or amount wraps in its cell.
TEST_P(FileExportTest, TheProgramsOwnViewShowsTheShadedCaptionsWholeAtTheViewsSize)
{
    // A figure long enough to need a wide cell. It joins the ward that already holds 10.00, so
    // that group's total is 12,34,427.15, one of the two figures looked up below.
    addSale(QStringLiteral("WARD 2"), QStringLiteral("DR B"), QStringLiteral("PARTY"), QDate(2024, 4, 6),
            1234417.15);
    ReportRequest req = request(groupedColumns());
    LabelColl totals = LabelColl::build(req.columns);
    const QString path = writeReportFile(req, totals, ExportKind::Html, QStringLiteral("view.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // Takes the value up to a blank or the closing bracket, quotes included, so a colour written
    // without quotes or without the # is counted but does not equal the expected one.
    static const QRegularExpression shade(QStringLiteral("bgcolor=([^ >]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList colours;
    for (auto it = shade.globalMatch(written); it.hasNext();)
        colours << it.next().captured(1);
    // The three captions, the group caption lines and the total rows' cells.
    EXPECT_GE(colours.size(), 3);
    EXPECT_EQ(colours.count(QStringLiteral("\"#E9E9E9\"")), colours.size())
        << colours.join(' ').toStdString();

    // The program's own windows are installed for this one call. The former entries are put back
    // directly after it, before the next ASSERT that could leave the test early.
    const ReportEntries previousEntries = reportEntries();
    installReportOutputForms();
    QWidget opener;
    opener.resize(900, 600);
    showActive(&opener);
    exportWindows().showHtml(QStringLiteral("WARD SALES"), path);
    setReportEntries(previousEntries);
    // The view must be a child of the window it was opened over, which is also how it is found.
    auto *view = opener.findChild<HtmlViewForm *>();
    ASSERT_TRUE(view);
    auto *browser = view->findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"));
    ASSERT_TRUE(browser);
    settle();
    const QRect screen = view->screen()->availableGeometry();
    EXPECT_EQ(view->height(), 700) << "as made: the screen holds it";
    // On a screen 800 wide the view needs at least min(1000, 790) = 790.
    EXPECT_GE(view->width(), std::min(1000, screen.width() - 10))
        << "as made, as wide as the screen holds it";
    EXPECT_TRUE(screen.contains(view->geometry()));

    // Painted into an image and not taken from the screen, so other windows over the view do not
    // matter.
    QImage shown(browser->viewport()->size(), QImage::Format_RGB32);
    browser->viewport()->render(&shown);
    QTextDocument *doc = browser->document();
    // Gives the block of the first place where the text occurs; if it is not found the cursor is
    // null and the block invalid, which the asserts below catch.
    const auto blockOf = [doc](const QString &text) { return doc->find(text).block(); };
    for (const char *caption : {"Patient", "Date", "Amount"}) {
        const QTextBlock block = blockOf(QString::fromLatin1(caption));
        ASSERT_TRUE(block.isValid()) << caption;
        ASSERT_TRUE(block.layout());
        EXPECT_EQ(block.layout()->lineCount(), 1) << caption << " wraps";
        QTextTable *table = QTextCursor(block).currentTable();
        ASSERT_TRUE(table) << caption;
        EXPECT_EQ(table->cellAt(block.position()).format().background().color(), QColor(0xE9, 0xE9, 0xE9))
            << caption;
    }
    for (const char *amount : {"12,34,417.15", "12,34,427.15"}) {
        const QTextBlock block = blockOf(QString::fromLatin1(amount));
        ASSERT_TRUE(block.isValid() && block.layout()) << amount;
        EXPECT_EQ(block.layout()->lineCount(), 1) << amount << " wraps";
    }
    // On screen: the left-aligned "Patient" leaves its cell's right part bare, which shows the shade.
    const QRectF cell = doc->documentLayout()->blockBoundingRect(blockOf(QStringLiteral("Patient")));
    // Four pixels in from the right edge at half height. The block's place in the document is used
    // as a place in the image, which holds while the view is not scrolled.
    const QPoint bare(int(cell.right()) - 4, int(cell.center().y()));
    ASSERT_TRUE(shown.rect().contains(bare));
    EXPECT_EQ(shown.pixelColor(bare), QColor(0xE9, 0xE9, 0xE9));
    view->close();
}

TEST_P(FileExportTest, TheWorkbookHoldsTheCellsOfTheReport)
{
    ReportRequest req = request(groupedColumns());
    LabelColl totals = LabelColl::build(req.columns);
    const QString path = writeReportFile(req, totals, ExportKind::Excel, QStringLiteral("ward.xlsx"));
    EXPECT_EQ(path, inHome(QStringLiteral("ward.xlsx")));
    // A workbook is a zip archive; unzip -p sends one part to standard output. If the part is
    // missing the text is empty and the checks below fail.
    const auto part = [&](const char *name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString strings = part("xl/sharedStrings.xml");
    const QString sheet = part("xl/worksheets/sheet1.xml");
    for (const char *text :
         {"Patient", "A&lt;B &amp; C", "BALU", "DEVI", "ICU", "Total (2)", "Grand total (3)"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    // Amounts are numbers, totals included.
    for (const char *value : {"<v>1500</v>", "<v>1550</v>", "<v>1560</v>"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(value))) << value;
    EXPECT_FALSE(QFile::exists(inHome(QStringLiteral(".ward.xlsx.part"))));
}

// Read back by other means than the writers: the workbook through its XML, the RTF through the RTF reader.
// The title and the next heading are lines of their own; dates are dates and amounts numbers in the report's
// formats; an amount with Dr/Cr stays a number, its side in the number format.
TEST_P(FileExportTest, FilesForOtherProgramsKeepLinesDatesAndAmounts)
{
    // Turns BALU's 50 into -50, so the rows hold a credit next to the debits.
    conn().execute(QStringLiteral("update rptsales set amt = -amt where patient = 'BALU'"));
    PrnColumns cols = groupedColumns();
    cols[2].showdrcr = true;
    ReportRequest req = request(cols);
    req.headings[1] = QStringLiteral("From 01/04/2024 to 30/04/2024");
    LabelColl totals = LabelColl::build(req.columns);
    const QString path = writeReportFile(req, totals, ExportKind::Excel, QStringLiteral("lines.xlsx"));
    const auto part = [&](const char *name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(name)});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString strings = part("xl/sharedStrings.xml");
    const QString sheet = part("xl/worksheets/sheet1.xml");
    const QString styles = part("xl/styles.xml");
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>WARD SALES</t>"))) << qPrintable(strings);
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>From 01/04/2024 to 30/04/2024</t>")))
        << qPrintable(strings);
    EXPECT_FALSE(strings.contains(QStringLiteral("WARD SALESFrom")));
    // 5 April 2024 is day 45387 of the spreadsheet calendar; its style shows it as the report does.
    static const QRegularExpression dateCell(QStringLiteral("<c r=\"B\\d+\" s=\"(\\d+)\"><v>45387</v></c>"));
    // Only column B, the date column, is searched, and the cell must carry a style number, since a
    // bare 45387 would show as a plain figure.
    const QRegularExpressionMatch date = dateCell.match(sheet);
    ASSERT_TRUE(date.hasMatch()) << qPrintable(sheet);
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mmm/yy\""))) << qPrintable(styles);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-50</v>"))) << "a credit amount stays a number";
    // A number format may have two parts, the second for negative values and without an automatic
    // minus, so -50 shows as 50.00 Cr while the cell still sums as -50. The quotes appear as
    // entities because this is XML.
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0.00 &quot;Dr&quot;;#,##0.00 &quot;Cr&quot;")))
        << qPrintable(styles);
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << "totals keep two places";

    // The next write starts at the first row again. The totals are the ones the workbook used,
    // which does not matter here: only the heading lines are looked at.
    req.rs->moveFirst();
    RtfReportWriter rtf;
    writeReportTable(req, totals, rtf, false);
    rtf.finish();
    // A line break within a paragraph may come out as U+2028 and a paragraph end as a newline;
    // either counts as a line end.
    const QStringList rtfLines = rtfPlainText(QString::fromLatin1(rtf.bytes()))
                                     .split(QRegularExpression(QStringLiteral("[\n\u2028]")));
    EXPECT_TRUE(rtfLines.contains(QStringLiteral("WARD SALES"))) << qPrintable(rtfLines.join('|'));
    EXPECT_TRUE(rtfLines.contains(QStringLiteral("From 01/04/2024 to 30/04/2024")))
        << qPrintable(rtfLines.join('|'));

    req.rs->moveFirst();
    const QString page = html(req);
    EXPECT_TRUE(page.contains(QStringLiteral("WARD SALES<BR>"))) << "the title ends its line";
}

TEST_P(FileExportTest, TheRtfTableDefinesEveryRowAndRestartsGroupTotals)
{
    ReportRequest req = request(groupedColumns());
    LabelColl totals = LabelColl::build(req.columns);
    req.rs->moveFirst();
    RtfReportWriter w;
    writeReportTable(req, totals, w, false);
    w.finish();
    const QString rtf = QString::fromLatin1(w.bytes());
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi")));
    EXPECT_TRUE(rtf.endsWith(QStringLiteral("\\par}\r\n")));
    // Right edges summed from the left: 30, 10 and 10 characters of 125 twips.
    EXPECT_EQ(rtf.count(QStringLiteral("\\trowd")), rtf.count(QStringLiteral("\\row ")));
    // The edges add up as 30 x 125 = 3750, then 3750 + 1250 = 5000 and 5000 + 1250 = 6250.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx3750\\cellx5000\\cellx6250")));
    // RTF gives angle brackets and ampersands no meaning, so they stay as typed; braces and the
    // backslash are what needs escaping, as the last check shows.
    EXPECT_TRUE(rtf.contains(QStringLiteral("A<B & C")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\b 1,550.00}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\b 10.00}"))) << "the second group's total starts from 0";
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\b 1,560.00}")));
    EXPECT_EQ(RtfReportWriter::rtfText(QStringLiteral("a{b}\\c")), QStringLiteral("a\\{b\\}\\\\c"));
}

// Every file the program writes is its user's alone on its own (mode 0600): under an open umask and the
// usual one, new or written over an older file that others could read. The reports, bills and workbooks
// hold patients and bills; logs, copies and backups the shop's books.
TEST_P(FileExportTest, EveryFileTheProgramWritesIsPrivateWhateverTheUmaskAndTheOlderFile)
{
    // Makes a writer for one kind. The kind is captured by value because the inner function runs
    // after this call has ended.
    const auto exported = [this](ExportKind kind) {
        return [this, kind](const QString &path) {
            ReportRequest req = request(groupedColumns());
            LabelColl totals = LabelColl::build(req.columns);
            return writeReportFile(req, totals, kind, path);
        };
    };
    // Answers the print dialog with an output file and returns the windows it replaced; the caller
    // has to put those back.
    const auto printChoice = [](const QString &path) {
        ReportWindows windows;
        windows.choosePrint = [path](const PrintChoice &) -> std::optional<PrintChoice> {
            PrintChoice c;
            c.output = path;
            return c;
        };
        return setReportWindows(std::move(windows));
    };
    const auto printedToFile = [&](const QString &path) {
        const ReportWindows previous = printChoice(path);
        printOneLine();
        setReportWindows(previous);
        return path;
    };
    const auto draftPrinted = [&](const QString &path) {
        const ReportWindows previous = printChoice(path);
        PageWindowForm form(PageModel::fromPrinterText("DEVI 10.00\r\n", 66));
        showActive(&form);
        form.draftButton()->setFocus();
        QTest::keyClick(form.draftButton(), Qt::Key_Space);
        setReportWindows(previous);
        return path;
    };
    // The program's own printers with the PDF output chosen as the shop chooses it, then a bill printed on
    // its page layout, or a report window's pages.
    const auto printedToPdf = [this](bool bill) {
        return [this, bill](const QString &path) {
            // Everything swapped from here on is process-wide: report windows, bill printer, bill
            // viewer and printer backend. The old values are held here and put back at the end, so
            // that the next writer in the table finds the fixture's setup.
            const ReportWindows previous = setReportWindows({});
            installReportForms();
            BillPagePrinter billPrinter = setBillPagePrinter({});
            BillPageViewer billViewer = setBillPageViewer({});
            installBillPageForms();
            // Both answers are queued first, because choosePrinter brings up the dialogs and
            // returns only after they are closed.
            prompt.expectModal(QStringLiteral("cd1"), choosePdfOutput);
            prompt.expectFile(path);
            printerBackend()->choosePrinter();
            EXPECT_TRUE(prompt.allAnswered());
            const std::shared_ptr<PageModel> pages = PageModel::fromPrinterText("BILL CR0000123\r\n", 66);
            EXPECT_TRUE(bill ? printBillPages(showNotices, *pages, QStringLiteral("CR0000123"))
                             : printPagesWithQt(pages->pages, 1));
            installReportForms(); // the next writer starts without the PDF output chosen
            setReportWindows(previous);
            setBillPagePrinter(std::move(billPrinter));
            setBillPageViewer(std::move(billViewer));
            setPrinterBackend(&printers.printer);
            return path;
        };
    };
    const auto billPages = [](bool asWord) {
        // The path is ignored: exportBillPages picks the file itself, so the name given in the
        // table has to be the one it picks.
        return [asWord](const QString &) {
            return exportBillPages(*PageModel::fromPrinterText("BILL CR0000123\r\n", 66), asWord);
        };
    };
    // Each writer gets the full path and returns the path it wrote, so one loop can drive them
    // all. A new kind of file is covered by adding a line here.
    const struct Writer {
        const char *what;
        const char *name;                              // in the program's folder
        std::function<QString(const QString &)> write; // returns the path it wrote
    } writers[] = {
        {"HTML export", "open.html", exported(ExportKind::Html)},
        {"Word export", "open.doc", exported(ExportKind::Word)},
        {"RTF export", "open.rtf", exported(ExportKind::Rtf)},
        {"workbook export", "open.xlsx", exported(ExportKind::Excel)},
        {"text report printed to a file", "printed.txt", printedToFile},
        {"draft print of the page window", "draft.txt", draftPrinted},
        {"PDF report", "report.pdf",
         [](const QString &path) {
             PdfWriter pdf;
             const QString name = pdf.initFile(path);
             pdf.loadFontStandard(QStringLiteral("F1"), QStringLiteral("Helvetica"), 0);
             pdf.beginPage();
             pdf.drawText(72, 72, QStringLiteral("DEVI 10.00"), QStringLiteral("F1"), 10);
             pdf.endPage();
             pdf.closeFile();
             return name;
         }},
        {"bill page printed to the PDF output", "bill.pdf", printedToPdf(true)},
        {"report window printed to the PDF output", "window.pdf", printedToPdf(false)},
        {"bill page saved as HTML", "Bill.html", billPages(false)},
        {"bill page saved for Word", "Bill.doc", billPages(true)},
        {"status workbook of an import", "status.xlsx",
         [](const QString &path) {
             SheetCells cells;
             cells.rows = {{QStringLiteral("Code"), QStringLiteral("Status")},
                           {QStringLiteral("A1"), QStringLiteral("Saved")}};
             writeXlsxSheet(path, cells);
             return path;
         }},
        {"table copied to XML", "cstheadfoot.xml",
         [](const QString &) { return exportTableXml(QStringLiteral("CSTHEADFOOT")); }},
        {"settings exported to XML", "settings.xml",
         [this](const QString &path) {
             exportSettingsXml(conn(), {QStringLiteral("cstheadfoot")}, path);
             return path;
         }},
        {"year-end transfer log", "Translog.log",
         [](const QString &) { return writeTransferLog(QStringLiteral("copied")); }},
        {"error report", "Error.xml",
         [](const QString &path) {
             return saveErrorReport(QStringLiteral("<e>Report.pdf not written</e>"), QFileInfo(path).path());
         }},
        {"error log", "Error.txt",
         [](const QString &path) {
             EXPECT_TRUE(appendPrivateFile(path, QStringLiteral("a line of the log\n")));
             return path;
         }},
    };
    addCopiedTables();
    // An ASSERT that fails inside a called function only leaves that function, so the test has to
    // stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    for (const mode_t mask : kUmasks) {
        // Holds the umask for this round; set before the writes, since it takes bits away from the
        // mode a file is created with.
        const UmaskScope umask(mask);
        for (const Writer &w : writers) {
            // Written new and then over an older file. Creating with mode 0600 covers the first
            // case only, because opening an existing file keeps the mode it has.
            for (const bool older : {false, true}) {
                SCOPED_TRACE(std::string(w.what) + (older ? " over an older file, " : " new, ") +
                             umaskName(mask));
                const QString path = inHome(QString::fromLatin1(w.name));
                // Sets the scene anew each time, since the step before left its own file at this
                // path.
                ASSERT_TRUE(placeTarget(path, older));
                EXPECT_EQ(w.write(path), path);
                // 0600 is read and write for the owner and nothing for group or others. The size
                // check makes sure that something was written and not just a private empty file.
                EXPECT_EQ(fileMode(path), 0600);
                EXPECT_GT(QFileInfo(path).size(), 3);
            }
        }
        // A backup always takes a name of its own.
        SCOPED_TRACE("backup, " + umaskName(mask));
        const QString path = backupDatabase(conn(), home());
        EXPECT_EQ(fileMode(path), 0600);
        EXPECT_GT(QFileInfo(path).size(), 3);
    }
    // app() outlives this test, so the user level is left at User for those after it.
    app().userLevel = UserLevel::User;
}

// A spreadsheet program shows the workbook's figures grouped as the screens group them, the Indian way by
// default, the international way where the shop chose it, and without commas where the export is told to
// hide them; the cells stay numbers.
TEST_P(FileExportTest, ASpreadsheetShowsTheFiguresGroupedAsTheScreensGroupThem)
{
    // Only the rows below may be in the report, or the total and its count of 12 would be off.
    conn().execute(QStringLiteral("delete from rptsales"));
    // The figures cover edges: P3 carries into a new digit group when rounded, P5 is too short for
    // the two groupings to differ, P6 and P7 need the zero before the point, and P7 and P8 the
    // minus in front of the figure.
    const struct {
        const char *patient;
        double amt;
        const char *indian, *international, *plain;
    } rows[] = {
        {"P1", 1234567.89, "12,34,567.89", "1,234,567.89", "1234567.89"},
        {"P2", 12345678.5, "1,23,45,678.50", "12,345,678.50", "12345678.50"},
        {"P3", 99999.996, "1,00,000.00", "100,000.00", "100000.00"},
        {"P4", 123456.7, "1,23,456.70", "123,456.70", "123456.70"},
        {"P5", 1234.5, "1,234.50", "1,234.50", "1234.50"},
        {"P6", 0.5, "0.50", "0.50", "0.50"},
        {"P7", -0.5, "-0.50", "-0.50", "-0.50"},
        {"P8", -1234567.89, "-12,34,567.89", "-1,234,567.89", "-1234567.89"},
        // Half a paisa goes up, as every print rounds it, not to the even paisa or the binary value below.
        {"P9", 1234567.895, "12,34,567.90", "1,234,567.90", "1234567.90"},
        {"P10", 0.005, "0.01", "0.01", "0.01"},
        {"P11", 2.675, "2.68", "2.68", "2.68"},
        {"P12", -1.006, "-1.01", "-1.01", "-1.01"},
    };
    // The total's row: the sum of what is stored, rounded as printed. SQLite keeps the amounts as given, so
    // they sum to 1,38,04,939.265; PostgreSQL's numeric(14,2) keeps them to the paisa, rounded on the way in.
    struct Shown {
        const char *indian, *international, *plain;
    };
    // Rounding on the way in moves the sum by 0.004 + 0.005 + 0.005 + 0.005 - 0.004 = 0.015, from
    // P3, P9, P10, P11 and P12: 13804939.265 becomes 13804939.28. On SQLite the half paisa of the
    // sum itself is rounded up to .27.
    const Shown total = kind() == DbKind::Postgres ? Shown{"1,38,04,939.28", "13,804,939.28", "13804939.28"}
                                                   : Shown{"1,38,04,939.27", "13,804,939.27", "13804939.27"};
    for (const auto &r : rows)
        addSale(QStringLiteral("W"), QStringLiteral("D"), QString::fromLatin1(r.patient), QDate(2024, 4, 5),
                r.amt);
    const PrnColumns cols{reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 20),
                          reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 14, true)};
    const QString dir = QFileInfo(inHome(QStringLiteral("x"))).absolutePath();
    for (const int variant : {0, 1, 2}) {
        SCOPED_TRACE(variant == 0 ? "Indian" : variant == 1 ? "international" : "no commas");
        // Both settings are written in each round, so nothing carries over from the one before:
        // sycurrcomm N asks for the international grouping, syhdcommxl Y hides the commas.
        app().tun.put(
            {QStringLiteral("sycurrcomm"), {}, variant == 1 ? QStringLiteral("N") : QStringLiteral("Y")});
        app().tun.put(
            {QStringLiteral("syhdcommxl"), {}, variant == 2 ? QStringLiteral("Y") : QStringLiteral("N")});
        ReportRequest req = request(cols);
        LabelColl totals = LabelColl::build(req.columns);
        const QString path = writeReportFile(req, totals, ExportKind::Excel, QStringLiteral("grouped.xlsx"));
        QStringList shown = shownByASpreadsheet(path, dir);
        for (QString &line : shown)
            line.replace(QChar(0x2212), QLatin1Char('-')); // the reader's own minus sign
        for (const auto &r : rows) {
            const QString want = QString::fromLatin1(r.patient) + QLatin1Char('|') +
                                 QString::fromLatin1(variant == 0   ? r.indian
                                                     : variant == 1 ? r.international
                                                                    : r.plain);
            // The list must hold the whole line, such as P1|12,34,567.89, so another filled cell
            // in the row or a rounding slip fails the check.
            EXPECT_TRUE(shown.contains(want)) << want.toStdString() << "\n" << shown.join('\n').toStdString();
        }
        const QString wantTotal =
            QStringLiteral("Grand total (12)|") + QString::fromLatin1(variant == 0   ? total.indian
                                                                      : variant == 1 ? total.international
                                                                                     : total.plain);
        EXPECT_TRUE(shown.contains(wantTotal)) << wantTotal.toStdString() << "\n"
                                               << shown.join('\n').toStdString();
        // The values themselves are numbers.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        unzip.waitForFinished();
        const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
        // Stored in full without grouping, whatever the variant; the commas come from the number
        // format alone.
        EXPECT_TRUE(sheet.contains(QStringLiteral("<v>12345678.5</v>"))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-1234567.89</v>"))) << sheet.toStdString();
    }
}

TEST_P(FileExportTest, OnlyTheReportsOwnWorkTableIsDropped)
{
    ReportRequest req = request(groupedColumns());
    // The table named for dropping after the report is here the one that holds the sales. The
    // write has to refuse with an AppError and leave all three rows.
    req.delTabName = QStringLiteral("rptsales");
    LabelColl totals = LabelColl::build(req.columns);
    HtmlReportWriter w;
    EXPECT_THROW(writeReportTable(req, totals, w, false), AppError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM rptsales")), 3);
}

// Export → Acrobat PDF through the dialog, by keys: the file written is the one the box holds, the proposed
// report.pdf or a name typed over it, and an older file of the name is replaced only after a question (No
// keeps the dialog on the name and writes nothing).
TEST_P(FileExportTest, AcrobatPdfWritesTheNameTheBoxHoldsAndAsksBeforeReplacing)
{
    const ReportEntries previousEntries = reportEntries();
    installReportOutputForms();
    struct Step {
        const char *what;
        QString typed;  // over the proposed name; empty: the proposal kept
        Answer replace; // the answer to the question, when one is asked
        bool written;
    };
    const QString typed = inHome(QStringLiteral("ward sales.pdf"));
    // The order counts: the second step makes the file that the third and fourth are asked about,
    // and the first finds no report.pdf yet.
    const Step steps[] = {
        {"the proposed name", QString(), Answer::Ok, true},
        {"a typed name", typed, Answer::Ok, true},
        {"the typed name again, No", typed, Answer::No, false},
        {"the typed name again, Yes", typed, Answer::Yes, true},
    };
    const auto bytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Each step adds a sale of 8, 9, 10 and then 11, so the grand totals are 1568, 1577, 1587 and
    // 1598 and none can be taken for another. The total also grows in the step answered No,
    // because its sale is stored even though no file is written.
    int total = 1560, amount = 7;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("ZED"), {}, ++amount);
        total += amount;
        const QString path = step.typed.isEmpty() ? inHome(QStringLiteral("report.pdf")) : step.typed;
        const QByteArray before = bytes(path);
        // Queued before exportReport is called, which opens the dialog and waits; this function
        // then works the dialog from inside.
        prompt.expectModal(QStringLiteral("frmhtmlfile"), [&](QObject *o) {
            auto *dialog = qobject_cast<ExportReportDialog *>(o);
            showActive(dialog);
            QRadioButton *pdf = dialog->option(ExportKind::Pdf);
            pdf->setFocus();
            QTest::keyClick(pdf, Qt::Key_Space);
            EXPECT_EQ(dialog->fileBox()->text(), inHome(QStringLiteral("report.pdf")));
            if (!step.typed.isEmpty()) {
                dialog->fileBox()->setFocus();
                typeKeys(dialog->fileBox(), step.typed);
            }
            // Ok stands for a step without a question. The expected message must be queued before
            // Return is pressed, as the question comes up within that key press.
            if (step.replace != Answer::Ok)
                prompt.expectMessage(
                    QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), step.replace);
            dialog->okButton()->setFocus();
            QTest::keyClick(dialog->okButton(), Qt::Key_Return);
            // Still open means the question was answered No: the focus must be back on the name,
            // and Exit then ends the dialog without writing.
            if (dialog->isVisible()) {
                EXPECT_TRUE(dialog->fileBox()->hasFocus());
                dialog->exitButton()->setFocus();
                QTest::keyClick(dialog->exitButton(), Qt::Key_Return);
            }
            return dialog->result();
        });
        ReportRequest req = request(groupedColumns());
        LabelColl totals = LabelColl::build(req.columns);
        showNotices(exportReport(req, totals));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(QFile::exists(inHome(QStringLiteral("Report.pdf")))) << "another file on this system";
        const QString text = readPdf(path).squeezedLines().join(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(QStringLiteral("ZED"))) << text.toStdString();
        // The grand total says which export wrote the file.
        const QString grandTotal =
            QStringLiteral("%1,%2.00").arg(total / 1000).arg(total % 1000, 3, 10, QLatin1Char('0'));
        // The expected total was put together from its thousands and the rest padded to three
        // digits: 1568 gives 1 and 568, hence 1,568.00. This form holds for totals from 1,000 to
        // 99,999.
        if (step.written)
            EXPECT_TRUE(text.contains(grandTotal)) << text.toStdString();
        else
            EXPECT_EQ(bytes(path), before);
    }
    setReportEntries(previousEntries);
}

// Without this line the TEST_P tests above would not run; it gives them the kinds of database to
// run on.
DRAV_DB_TEST_KINDS(FileExportTest);

// Takes no parameter, so the dialog tests run once and not for each kind of database.
class ExportDialogTest : public HomeTest {};

TEST_F(ExportDialogTest, EachKindProposesItsFileAndABlankNameIsRefused)
{
    ExportReportDialog dialog(QDir(appFolder()).filePath(QStringLiteral("Report.html")));
    showActive(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Report"));
    EXPECT_TRUE(dialog.option(ExportKind::Html)->hasFocus());
    dialog.option(ExportKind::Excel)->click();
    EXPECT_EQ(dialog.fileBox()->text(), QDir(appFolder()).filePath(QStringLiteral("report.xlsx")));
    dialog.option(ExportKind::Mail)->click();
    EXPECT_EQ(dialog.fileBox()->text(), QDir(appFolder()).filePath(QStringLiteral("report.pdf")));

    dialog.fileBox()->clear();
    // The refusal is queued before OK is pressed. It puts report.html in the box, although Mail is
    // chosen and proposed report.pdf, and until a name is accepted the answer stays Exit.
    prompt.expectMessage(QStringLiteral("Please specify file name"));
    dialog.okButton()->setFocus();
    QTest::keyClick(dialog.okButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.fileBox()->text(), QStringLiteral("report.html"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.answer().kind, ExportKind::Exit);

    // A second OK takes that name as it stands, and the kind stays Mail: the name's ending does
    // not change the choice.
    dialog.okButton()->setFocus();
    QTest::keyClick(dialog.okButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.answer().kind, ExportKind::Mail);
    EXPECT_EQ(dialog.answer().fileName, QStringLiteral("report.html"));
}

TEST_F(ExportDialogTest, ExitAndACancelledSaveDialogChooseNothing)
{
    ExportReportDialog dialog(QStringLiteral("Report.html"));
    showActive(&dialog);
    // No file stands for a save dialog that was cancelled; the notice follows and the name in the
    // box is left alone.
    prompt.expectFile(std::nullopt).expectMessage(QStringLiteral("Cancelled"));
    dialog.browseButton()->setFocus();
    QTest::keyClick(dialog.browseButton(), Qt::Key_Return);
    EXPECT_EQ(dialog.fileBox()->text(), QStringLiteral("Report.html"));
    dialog.exitButton()->setFocus();
    QTest::keyClick(dialog.exitButton(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.answer().kind, ExportKind::Exit);
}

} // namespace
