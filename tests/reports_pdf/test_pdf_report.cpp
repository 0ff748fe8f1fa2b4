/*
 * Checks PDF reports in three layers: the plain rules for paper, wrapping and captions, then the
 * page layout, then whole reports made from database rows. The upper two layers write a real file
 * and read it back with pdftotext, as words with their boxes or as plain text. Sizes given to the
 * layout are centimetres, while the boxes read back are points. The report tests share four sales
 * and go either through the export dialog or straight to the report writer. The export windows and
 * report entries are global, so the fixture swaps them before a test and puts them back after it.
 */
#include "OutputsFixture.h"
#include "PdfTestUtil.h"

#include "core/AppState.h"
#include "core/format/PrintCodes.h"
#include "reports/forms/ReportOutputForms.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/pdf/PdfColumnReport.h"
#include "reports/pdf/PdfReportLayout.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace drav;
using namespace drav::test;

namespace {

// One word that pdftotext found, with its box in points and its page.
struct Word {
    // Counted from 1, so the size of the word's page is pageSizes.at(page - 1).
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};
struct PdfLayoutText {
    QList<Word> words;
    QList<QPair<double, double>> pageSizes;
};

// Reads the markup of pdftotext -bbox line by line; the last argument, "-", sends it to standard
// output. A page line comes before the words of that page, so the number of sizes collected so far
// is the page number of the next word.
PdfLayoutText wordBoxes(const QString &path)
{
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // ASSERT cannot be used in a function that returns a value. After a failed run the result is
    // simply empty, and expectInsidePages then reports the lack of pages.
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    PdfLayoutText out;
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    // The text group stops at the next "<" and is kept as the markup has it, so an ampersand would
    // arrive as an entity and not as one character.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" "
                       "yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch())
            out.pageSizes << qMakePair(m.captured(1).toDouble(), m.captured(2).toDouble());
        if (const auto m = word.match(line); m.hasMatch())
            out.words << Word{int(out.pageSizes.size()), m.captured(1).toDouble(), m.captured(2).toDouble(),
                              m.captured(3).toDouble(),  m.captured(4).toDouble(), m.captured(5)};
    }
    return out;
}

// Every word lies inside its page.
void expectInsidePages(const PdfLayoutText &t)
{
    // Without this a file with no pages would pass, as the loop would have nothing to look at. It
    // ends only this helper; the calling test carries on.
    ASSERT_FALSE(t.pageSizes.isEmpty());
    for (const Word &w : t.words) {
        const auto [width, height] = t.pageSizes.at(w.page - 1);
        EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= width && w.yMax <= height)
            << "\"" << w.text.toStdString() << "\" on page " << w.page << " at " << w.xMin << "," << w.yMin
            << "-" << w.xMax << "," << w.yMax << " of " << width << "x" << height;
    }
}

QString pdfText(const QString &path)
{
    // With -raw the text keeps the order in which the file draws it, so the lines can be compared
    // with the order in which the report prints them.
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return QString::fromUtf8(run.out);
}

// Builds a cell from the few fields the tests vary and leaves the others at their defaults. chars
// is the number of characters to a line for a wrapped cell.
PdfCell cell(const QString &text, double left, double width, bool wrap = false, int chars = 0)
{
    return PdfCell{.text = text, .left = left, .width = width, .wrap = wrap, .lengthInChars = chars};
}

// Each test gets its own fixture object, and with it its own directory, so every test can use the
// same file name without meeting another's file.
class PdfLayoutTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("layout.pdf")); }
    QTemporaryDir m_dir;
};

} // namespace

// A limit belongs to the smaller paper: 20.0 is still portrait and 27.0 still landscape, and a
// hundredth of a centimetre more moves on to the next.
TEST(PdfReportPaper, IsChosenFromTheRealRightEdge)
{
    struct Case {
        double edge;
        PdfReportPaper paper;
    };
    // 3 columns of 10, 20 and 5 characters end at 7.3 cm; 120 characters in 6 columns at 21.6 + 2.5 cm;
    // 160 characters in 6 columns at 28.8 + 2.5 cm. The landscape paper is 27.5 cm wide: a report ending
    // past 27 cm would print inside its last 5 mm.
    const Case cases[] = {{7.3, PdfReportPaper::Portrait},    {20.0, PdfReportPaper::Portrait},
                          {20.01, PdfReportPaper::Landscape}, {24.1, PdfReportPaper::Landscape},
                          {27.0, PdfReportPaper::Landscape},  {27.01, PdfReportPaper::Custom},
                          {31.3, PdfReportPaper::Custom}};
    for (const Case &c : cases)
        EXPECT_EQ(pdfReportPaper(c.edge), c.paper) << c.edge;
}

// The last piece of a line is filled with blanks to the full width, so "gh" becomes "gh ". Lines
// left empty between line ends give no piece, empty text gives none at all, and a width of 0
// leaves the line uncut and unpadded.
TEST(PdfReportLayoutWrap, CutsEachLineEveryWidthCharacters)
{
    struct Case {
        QString text;
        int width;
        QStringList pieces;
    };
    // 200 characters in runs of 75, 75 and 50, each with its own letter, so a cut one character
    // off would put a wrong letter in a piece.
    const QString group200 =
        QString(75, QLatin1Char('a')) + QString(75, QLatin1Char('b')) + QString(50, QLatin1Char('c'));
    const Case cases[] = {
        {QString(), 10, {}},
        {QStringLiteral("abcdefgh"),
         3,
         {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("gh ")}},
        {QStringLiteral("ab\r\n\r\ncd"), 5, {QStringLiteral("ab   "), QStringLiteral("cd   ")}},
        {QStringLiteral("whole line"), 0, {QStringLiteral("whole line")}},
        {group200,
         75,
         {QString(75, QLatin1Char('a')), QString(75, QLatin1Char('b')),
          QString(50, QLatin1Char('c')) + QString(25, QLatin1Char(' '))}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrapPieces(c.text, c.width), c.pieces) << c.text.toStdString();
}

TEST_F(PdfLayoutTest, RowsMoveDownByTheirTallestCellAndPagesStartBelowTheTopMargin)
{
    PdfReportLayout layout(fixedClock);
    // Set before start, yet page 1 ignores it: the first check finds 27.3, while page 2 below
    // begins at 25.8, lower by exactly this 1.5.
    layout.topMargin = 1.5;
    layout.start(path());
    // Nothing but the page number and one rule-less header: page 1 starts one line below the 28 cm area.
    EXPECT_FLOAT_EQ(float(layout.currY()), 27.6f - 0.3f);
    struct Case {
        PdfRow row;
        double down;
    };
    // One line is 0.4 cm and the row takes the height of its longest cell: nine characters at
    // three to a line make three lines, 1.2 cm. An empty cell adds nothing, but a row with no
    // cells still moves down one line.
    const QList<Case> cases = {
        {{}, 0.4},
        {{cell(QStringLiteral("a"), 0, 2), cell(QStringLiteral("b"), 3, 2)}, 0.4},
        {{cell(QStringLiteral("abcdefghi"), 0, 2, true, 3), cell(QStringLiteral("x"), 3, 2, true, 3),
          cell(QString(), 6, 2, true, 3)},
         1.2},
        {{cell(QStringLiteral("ab"), 0, 2, true, 3), cell(QString(), 3, 2, true, 3)}, 0.4},
    };
    for (const Case &c : cases) {
        const double before = layout.currY();
        // The cases are const, so printRow is given a copy that it may work on.
        PdfRow row = c.row;
        layout.printRow(row);
        // The position is measured from the foot of the page and shrinks as rows are printed,
        // hence before minus after.
        EXPECT_NEAR(before - layout.currY(), c.down, 1e-6);
    }
    // Prints until the layout itself begins page 2, so the test does not depend on how many rows
    // fit on a page.
    while (layout.pageNo() == 1) {
        PdfRow row{cell(QStringLiteral("line"), 0, 3)};
        layout.printRow(row);
    }
    EXPECT_NEAR(layout.currY(), 27.6 - 1.5 - 0.3, 1e-6);
    // The file is complete only after finish, so it is read back after this call and not before.
    layout.finish();
    expectInsidePages(wordBoxes(path()));
}

TEST_F(PdfLayoutTest, ATallRowNearTheFootMovesToTheNextPageWithTheHeadings)
{
    PdfReportLayout layout(fixedClock);
    layout.pageHeader = {{cell(QStringLiteral("HEADING"), 0, 20)}};
    layout.captionHeader = {{cell(QStringLiteral("Caption"), 0, 5)}};
    layout.standLine = PdfRule{0, 18};
    layout.start(path());
    // Fills the page until 2 cm or less remain. The next row needs 8 x 0.4 = 3.2 cm and cannot fit
    // there.
    while (layout.currY() > 2.0) {
        PdfRow row{cell(QStringLiteral("filler"), 0, 3)};
        layout.printRow(row);
    }
    // If the filler had already begun page 2, the page check after the tall row would prove
    // nothing.
    ASSERT_EQ(layout.pageNo(), 1);
    // Eight lines of wrapped text.
    PdfRow tall{cell(
        QStringLiteral("AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDEEEEEEEEEEFFFFFFFFFFGGGGGGGGGGHHHHHHHHHH"), 0,
        5, true, 10)};
    layout.printRow(tall);
    EXPECT_EQ(layout.pageNo(), 2);
    layout.finish();
    const PdfLayoutText t = wordBoxes(path());
    expectInsidePages(t);
    // Only the words of page 2 are gathered. Finding both the first and the last piece of the tall
    // row among them shows that it moved whole and was not split, and the other two words show
    // that the headings were printed again above it.
    QStringList onPage2;
    for (const Word &w : t.words)
        if (w.page == 2) onPage2 << w.text;
    for (const char *expected : {"HEADING", "Caption", "AAAAAAAAAA", "HHHHHHHHHH"})
        EXPECT_TRUE(onPage2.contains(QLatin1String(expected))) << expected;
}

TEST_F(PdfLayoutTest, AHeadingTallerThanAPageDoesNotBeginPageAfterPage)
{
    // 80 headings at 0.4 cm need 32 cm, more than the 28 cm area. If overflowing headings began a
    // new page, that page would print the headings again, overflow in turn and never end.
    PdfReportLayout layout(fixedClock);
    for (int i = 0; i < 80; ++i)
        layout.pageHeader << PdfRow{cell(QStringLiteral("Heading %1").arg(i), 0, 20)};
    layout.start(path());
    PdfRow row{cell(QStringLiteral("body"), 0, 3)};
    layout.printRow(row);
    // One break is allowed for the body row; more would mean that the headings cause breaks by
    // themselves.
    EXPECT_LE(layout.pageNo(), 2);
    layout.finish();
    EXPECT_TRUE(QFile::exists(path()));
}

TEST(PdfCaptionCleaning, RemovesTheMarkAndEveryPrinterCode)
{
    // The codes must be loaded before the cases are built, because the cases copy them into their
    // input text.
    initPrinterCodes();
    const PrinterCodes &c = printerCodes();
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral("@#WARD SALES") + c.boldOn, QStringLiteral("WARD SALES")},
        {c.wideOn + QStringLiteral("BIG") + c.wideOff + c.condOn + QStringLiteral(" small") + c.condOff +
             c.boldOff,
         QStringLiteral("BIG small")},
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
    };
    for (const Case &k : cases)
        EXPECT_EQ(cleanPdfCaption(k.in), k.out);
    // Comes after the loop, when the loaded codes are no longer needed. The mark must go even when
    // no codes are set.
    clearPrinterCodes();
    EXPECT_EQ(cleanPdfCaption(QStringLiteral("@#x")), QStringLiteral("x"));
}

namespace {

class PdfColumnReportTest : public SalesReportTest {
protected:
    void SetUp() override
    {
        SalesReportTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure()) return;
        // Kept before the next call changes the entries; setExportWindows hands back the windows
        // it replaces. TearDown returns both before the base class takes down its own part.
        m_entries = reportEntries();
        installReportOutputForms();
        m_windows = setExportWindows({});
        // "icu " must join the group "ICU", and BALU has no date, which has to print as an empty
        // column. The amounts add up to 1557.25 for that ward and 1567.25 overall.
        addSale(QStringLiteral("ICU"), QStringLiteral("DR A"), QStringLiteral("ANIL"), QDate(2024, 4, 5),
                1500);
        addSale(QStringLiteral("icu "), QStringLiteral("DR A"), QStringLiteral("BALU"), {}, 50.25);
        addSale(QStringLiteral("ICU"), QStringLiteral("DR B"), QStringLiteral("CHITRA"), QDate(2024, 4, 6),
                7);
        addSale(QStringLiteral("WARD 2"), QStringLiteral("DR B"), QStringLiteral("DEVI"), QDate(2024, 5, 1),
                10);
    }
    void TearDown() override
    {
        setExportWindows(std::move(m_windows));
        setReportEntries(std::move(m_entries));
        SalesReportTest::TearDown();
    }
    PrnColumns columns()
    {
        ReportColumn amt = reportColumn(QStringLiteral("amt"), QStringLiteral("Amount"), 12, true);
        // Makes ward the outer group. A test that also sets req.group to doctor gets doctors as
        // sub-groups inside each ward.
        amt.grpfl = QStringLiteral("ward");
        return {reportColumn(QStringLiteral("(SNO)"), QStringLiteral("No"), 4),
                reportColumn(QStringLiteral("patient"), QStringLiteral("Patient"), 30),
                reportColumn(QStringLiteral("bdate"), QStringLiteral("Date"), 11), amt};
    }
    // The rows in patient order, the same on both databases; the group values differ in case and blanks.
    ReportRequest byPatient(const PrnColumns &cols)
    {
        ReportRequest r = request(cols);
        m_byPatient = Recordset::fromQuery(
            conn(),
            QStringLiteral("SELECT ward, doctor, patient, bdate, amt FROM rptsales ORDER BY patient"));
        // The request holds only a pointer, so the recordset is a member and lives as long as the
        // test. A second call replaces the rows that an earlier request points to.
        r.rs = &m_byPatient;
        return r;
    }
    // Sends the report through the export dialog, answered with the choice.
    void sendThroughExport(ReportRequest &req, ExportKind choice)
    {
        // The choice is captured by value, as the function is stored and called later. The windows
        // returned here can be dropped, because SetUp already holds the ones to restore.
        setExportWindows({.chooseExport = [choice](const QString &) { return ExportAnswer{choice, {}}; }});
        EXPECT_TRUE(sendReport(int(ReportKind::Export), req).done);
    }
    // Lets the database work out a total independently of the report, with two decimals but
    // without the thousands separators the report prints.
    QString sqlSum(const QString &where)
    {
        return QString::number(scalar(QStringLiteral("SELECT SUM(amt) FROM rptsales WHERE ") + where), 'f',
                               2);
    }
    Recordset m_byPatient;
    ReportEntries m_entries;
    ExportWindows m_windows;
};

} // namespace

TEST_P(PdfColumnReportTest, AcrobatPdfWritesTheGroupedReportPrivatelyAndOpensIt)
{
    ReportRequest req = byPatient(columns());
    req.group = QStringLiteral("doctor");
    req.footers[0] = QStringLiteral("<DOSFONT>Checked by");
    req.reportId = QStringLiteral("R12");
    sendThroughExport(req, ExportKind::Pdf);

    const QString path = pdfReportPath();
    // Exactly one file was opened, the report itself. With ASSERT the checks that read the file
    // are skipped when it was not.
    ASSERT_EQ(printers.printer.opened, QStringList{path});
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Only the group and other bits are masked in, so whatever the owner may do does not matter,
    // but nobody else may have any right to the file.
    EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions());
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    const QString text = pdfText(path);
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Group values that differ only in case and blanks form one group; each sub-group and group is totalled.
    const QString icu = sqlSum(QStringLiteral("upper(trim(ward)) = 'ICU'"));
    const QString icuA = sqlSum(QStringLiteral("upper(trim(ward)) = 'ICU' AND doctor = 'DR A'"));
    const QString all = sqlSum(QStringLiteral("1 = 1"));
    // Ties the database sums to the figures written out below, where the same total reads
    // 1,557.25.
    EXPECT_EQ(icu, QStringLiteral("1557.25"));
    // Row numbers run on across the groups, and each total shows its number of rows in brackets.
    // The sub-group is totalled before its group, so WARD 2, with one doctor and one row, prints
    // the same total line twice. The font tag of the footer must not reach the page.
    const QStringList expected = {
        QStringLiteral("CITY HOSPITAL PHARMACY"),
        QStringLiteral("MAIN ROAD"),
        QStringLiteral("WARD SALES"),
        QStringLiteral("No Patient Date Amount"),
        QStringLiteral("ICU"),
        QStringLiteral("DR A"),
        QStringLiteral("1 ANIL 05/Apr/2024 1,500.00"),
        QStringLiteral("2 BALU 50.25"),
        QStringLiteral("Total (2) 1,550.25"),
        QStringLiteral("DR B"),
        QStringLiteral("3 CHITRA 06/Apr/2024 7.00"),
        QStringLiteral("Total (1) 7.00"),
        QStringLiteral("Total (3) 1,557.25"),
        QStringLiteral("WARD 2"),
        QStringLiteral("DR B"),
        QStringLiteral("4 DEVI 01/May/2024 10.00"),
        QStringLiteral("Total (1) 10.00"),
        QStringLiteral("Total (1) 10.00"),
        QStringLiteral("G. Total (4) 1,567.25"),
        QStringLiteral("Checked by"),
        QStringLiteral("Report ID R12"),
    };
    QStringList body;
    static const QRegularExpression pageNo(QStringLiteral("Page No\\. \\d+"));
    // Takes each line by value, since remove changes it. The page number is cut out wherever it
    // stands, column gaps shrink to one blank, and lines left empty are skipped.
    for (QString l : lines)
        if (const QString kept = l.remove(pageNo).simplified(); !kept.isEmpty()) body << kept;
    EXPECT_EQ(body, expected) << text.toStdString();
    EXPECT_EQ(icuA, QStringLiteral("1550.25"));
    EXPECT_EQ(all, QStringLiteral("1567.25"));
}

TEST_P(PdfColumnReportTest, MailWritesTheFileAndHandsItToTheMailWindow)
{
    ReportRequest req = byPatient(columns());
    QString attached;
    // Registered before the report is sent, because the window opens during that call. The handler
    // notes the attachment while the form still exists.
    prompt.expectModal(QStringLiteral("Frmmail"), [&](QObject *form) {
        attached = form->property("txtattachFile").toString();
        return 0;
    });
    sendThroughExport(req, ExportKind::Mail);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(attached, pdfReportPath());
    // Mailing must not open the file in a viewer as the PDF choice does.
    EXPECT_TRUE(printers.printer.opened.isEmpty());
    EXPECT_TRUE(pdfText(attached).contains(QStringLiteral("G. Total (4)")));
}

TEST_P(PdfColumnReportTest, TwoHundredRowsRepeatTheHeadingsOnEveryPageInsideTheSheet)
{
    // 196 rows besides the four from SetUp. The zero-padded names sort after DEVI and in number
    // order.
    for (int i = 0; i < 196; ++i)
        addSale(QStringLiteral("WARD 3"), QStringLiteral("DR C"),
                QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QDate(2024, 6, 1), i);
    // 6 columns of 108 characters: a landscape sheet.
    PrnColumns cols = columns();
    cols.insert(2, reportColumn(QStringLiteral("doctor"), QStringLiteral("Doctor"), 20));
    cols.insert(3, reportColumn(QStringLiteral("ward"), QStringLiteral("Ward"), 31));
    ReportRequest req = byPatient(cols);
    LabelColl totals = LabelColl::build(req.columns);
    // The writer is called directly here, without the export dialog, so the test itself puts the
    // rows back to the first and passes the fixed clock.
    req.rs->moveFirst();
    writePdfColumnReport(req, totals, pdfReportPath(), fixedClock);
    const PdfLayoutText t = wordBoxes(pdfReportPath());
    expectInsidePages(t);
    // With three pages at least one lies between the first and the last. ASSERT also guards the
    // first() below against an empty list.
    ASSERT_GE(t.pageSizes.size(), 3);
    // The paper is 27.5 cm wide, which is about 779.5 points; one point of rounding is allowed.
    EXPECT_NEAR(t.pageSizes.first().first, 27.5 / 2.54 * 72, 1) << "landscape width";
    for (int page = 1; page <= t.pageSizes.size(); ++page) {
        QStringList words;
        for (const Word &w : t.words)
            if (w.page == page) words << w.text;
        for (const char *heading : {"SALES", "Patient", "Amount"})
            EXPECT_TRUE(words.contains(QLatin1String(heading))) << heading << " on page " << page;
    }
}

// A date column set narrower than its date (a width of 1 typed in its width box) still prints each date, and
// its caption, whole in its own column, clear of the name beside it.
TEST_P(PdfColumnReportTest, ADateColumnNarrowerThanItsDatePrintsItWholeClearOfTheNext)
{
    PrnColumns cols = columns();
    // Index 2 is still the date column here; the move on the next line puts it at 1, so the two
    // lines cannot change places.
    cols[2].length = 1;
    cols.move(2, 1); // before the patient's name, which starts at its column's left
    ReportRequest req = byPatient(cols);
    LabelColl totals = LabelColl::build(req.columns);
    req.rs->moveFirst();
    writePdfColumnReport(req, totals, pdfReportPath(), fixedClock);
    const PdfLayoutText t = wordBoxes(pdfReportPath());
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$"));
    QStringList dates;
    for (const Word &d : t.words) {
        if (!date.match(d.text).hasMatch()) continue;
        dates << d.text;
        // Looks at the words that share some height with the date on the same page, which are
        // those printed beside it. The address comparison leaves out the date itself. Boxes that
        // only touch count as clear, because the comparisons are strict.
        for (const Word &w : t.words)
            if (&w != &d && w.page == d.page && w.yMin < d.yMax && d.yMin < w.yMax) {
                EXPECT_FALSE(w.xMin < d.xMax && d.xMin < w.xMax)
                    << d.text.toStdString() << " over " << w.text.toStdString();
            }
    }
    // Sorted as text, so 1 May comes before the April dates. The comparison also catches a run
    // that found no dates, in which the overlap check would have had nothing to test. BALU has no
    // date, which leaves three.
    dates.sort();
    EXPECT_EQ(dates, (QStringList{"01/05/24", "05/04/24", "06/04/24"}));
    EXPECT_TRUE(std::any_of(t.words.begin(), t.words.end(), [](const Word &w) { return w.text == "Date"; }))
        << "the caption whole";
}

// The TEST_P bodies above are only patterns; they run for the parameters supplied here.
DRAV_DB_TEST_KINDS(PdfColumnReportTest);
