// Every PDF the program writes, read back as its readers read it: the words (pdftotext -bbox) and the ink of
// the rendered pages (pdftoppm) keep at least 5 mm from each edge of the sheet.
#include "BillPageFixture.h"
#include "UiTest.h"
#include "reports/PdfOutputChoice.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/db/Recordset.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/PagedReportForm.h"
#include "reports/forms/ReportOutputForms.h"
#include "reports/outputs/ReportFileExport.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "support/PdfWords.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <iostream>

using namespace drav;
using namespace drav::test;

namespace {

// 5 mm in points, as pdftotext rounds its places (to a thousandth of a point).
constexpr double kFiveMm = 5 / 25.4 * 72 - 0.001;

// A bill of 40 lines on the CR layout, 60 rows of a sales report, the left margin setting at its default; the
// program's printers, windows and report outputs, the PDF output not chosen yet; put back afterwards.
class PdfMarginTest : public BillPageTest {
public:
    // The base fixture comes first, and a fatal failure there ends this method before any data is
    // added. The order then matters: the current hooks are saved before the install calls at the
    // end, so the members hold what was in place before this test and TearDown can give it back.
    void SetUp() override
    {
        BillPageTest::SetUp();
        if (HasFatalFailure()) return;
        layout(QStringLiteral("CR"), {{"note1", "Original"}});
        columns(QStringLiteral("CR"), {{QStringLiteral("DESCRIPTION"), QVariant()},
                                       {QStringLiteral("QTY"), QVariant()},
                                       {QStringLiteral("AMOUNT"), QVariant()}});
        bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 800}, {"ramt", 800}});
        // Forty lines of 20 make 40 x 20 = 800, the same figure as gtot and ramt on the bill
        // above. Change the line count, the amount or the totals together, or the bill stops
        // adding up.
        for (int line = 1; line <= 40; ++line)
            itemRow(QStringLiteral("S1"), QStringLiteral("SA"),
                    {{"icode", "A1"}, {"sno", line}, {"qty", 2}, {"amt", 20}});
        app().tun.put({QStringLiteral("syleft"), QStringLiteral("syleft"), QStringLiteral("1")});
        m_rows.appendField(QStringLiteral("patient"), ColumnKind::Text, 40);
        m_rows.appendField(QStringLiteral("ward"), ColumnKind::Text, 20);
        m_rows.appendField(QStringLiteral("doctor"), ColumnKind::Text, 20);
        m_rows.appendField(QStringLiteral("bdate"), ColumnKind::Date);
        m_rows.appendField(QStringLiteral("amt"), ColumnKind::Amount);
        for (int i = 0; i < 60; ++i) {
            m_rows.addNew();
            // The number is padded to two digits, so the rows run from PATIENT 00 to PATIENT 59.
            m_rows.setValue(QStringLiteral("patient"),
                            QStringLiteral("PATIENT %1").arg(i, 2, 10, QLatin1Char('0')));
            m_rows.setValue(QStringLiteral("ward"), i % 2 ? QStringLiteral("ICU") : QStringLiteral("WARD 2"));
            m_rows.setValue(QStringLiteral("doctor"), QStringLiteral("DR A"));
            m_rows.setValue(QStringLiteral("bdate"), QDateTime(QDate(2024, 4, 5), QTime(0, 0)));
            // The amounts run from 1000 to 1059 and sum to 60 x 1000 + (0 + 1 + ... + 59) = 60000
            // + 1770 = 61770. The column reports are searched for this total as 61,770.00, so a
            // change to the row count or to this formula needs a new lastWord in the test.
            m_rows.setValue(QStringLiteral("amt"), 1000 + i);
        }
        // The set calls swap in an empty value and hand back the previous one, which is kept for
        // TearDown. The printer backend and the report entries are only read here; the backend is
        // kept as a plain pointer that this class never deletes.
        m_windows = setReportWindows({});
        m_printer = printerBackend();
        m_entries = reportEntries();
        m_exports = setExportWindows({});
        m_billPrinter = setBillPagePrinter({});
        m_billViewer = setBillPageViewer({});
        installReportForms();
        installReportOutputForms();
        installBillPageForms();
    }
    void TearDown() override
    {
        // This runs before the saved values go back, so whatever it installs for them is
        // overwritten by the state from before SetUp. The base class is torn down last, in the
        // reverse of SetUp.
        installReportForms();
        setReportWindows(std::move(m_windows));
        setPrinterBackend(m_printer);
        setReportEntries(std::move(m_entries));
        setExportWindows(std::move(m_exports));
        setBillPagePrinter(std::move(m_billPrinter));
        setBillPageViewer(std::move(m_billViewer));
        BillPageTest::TearDown();
    }
    void choosePdf(const QString &path)
    {
        installReportForms();
        // Both answers are queued before choosePrinter, because the dialogs open and wait inside
        // that call: first the modal cd1, answered by choosePdfOutput, then the file dialog,
        // answered with the path. If either one never opens, its answer stays unused and the
        // assertion after the call fails. That assertion leaves only this helper, not the calling
        // test.
        prompt.expectModal(QStringLiteral("cd1"), choosePdfOutput);
        prompt.expectFile(path);
        printerBackend()->choosePrinter();
        ASSERT_TRUE(prompt.allAnswered());
    }
    // A report over the rows in columns of these widths, the amounts last and totalled.
    ReportRequest request(const QList<int> &widths)
    {
        // Widths are matched to these names by position, so a caller may pass at most five. The
        // amount column is included only when all five are given.
        const QStringList fields = {QStringLiteral("patient"), QStringLiteral("ward"),
                                    QStringLiteral("doctor"), QStringLiteral("bdate"), QStringLiteral("amt")};
        ReportRequest r;
        for (int i = 0; i < widths.size(); ++i) {
            ReportColumn c;
            c.varname = fields.at(i);
            c.caption = fields.at(i).toUpper();
            c.length = c.extendbeyondlimit = widths.at(i);
            // Only the last column is totalled. With five widths that is i = 4, the amt column;
            // with fewer, the totals would fall on a column that holds no amount.
            c.gtotal = c.subtotal = i + 1 == widths.size() ? QStringLiteral("Y") : QStringLiteral("N");
            c.showZero = c.showdecimal = true;
            c.decimalPlaces = -1;
            r.columns << c;
        }
        // Adding rows or running an earlier report can leave the recordset away from its start,
        // and the same recordset serves each column report of the test.
        m_rows.moveFirst();
        // The request borrows the fixture's recordset by pointer, so it must not outlive the
        // fixture.
        r.rs = &m_rows;
        r.headings[0] = QStringLiteral("WARD SALES");
        return r;
    }
    // Export → Acrobat PDF, the file named in the dialog's box.
    void exportColumns(const QString &path, const QList<int> &widths)
    {
        ReportRequest req = request(widths);
        LabelColl totals = LabelColl::build(req.columns);
        // The hook stands in for the export dialog and returns the PDF kind with the given path.
        // The path is captured by value, so the hook stays valid after this method returns, until
        // the next setExportWindows.
        setExportWindows({.chooseExport = [path](const QString &) {
            return ExportAnswer{ExportKind::Pdf, path};
        }});
        showNotices(exportReport(req, totals));
    }
    // The report window of a column report, its PDF button pressed.
    void pagedReportPdf(const QList<int> &widths)
    {
        ReportRequest req = request(widths);
        LabelColl totals = LabelColl::build(req.columns);
        // The handler is registered before the viewer call, since it has to act while the window
        // is open. It shows the form, gives Command9 the focus and presses it with the space bar
        // as a user at the keyboard would, then clicks Command3. No path is passed in: the window
        // names its own file.
        prompt.expectModal(QStringLiteral("testform"), [](QObject *o) {
            auto *form = qobject_cast<PagedReportForm *>(o);
            showActive(form);
            form->button("Command9")->setFocus();
            QTest::keyClick(form->button("Command9"), Qt::Key_Space);
            form->button("Command3")->click();
            return 0;
        });
        reportEntries().viewer(req, totals, false);
    }

private:
    Recordset m_rows;
    ReportWindows m_windows;
    PrinterBackend *m_printer = nullptr;
    ReportEntries m_entries;
    ExportWindows m_exports;
    BillPagePrinter m_billPrinter;
    BillPageViewer m_billViewer;
};

// A full page of a text report: 70 lines of 80 characters, the first and the last numbered.
QByteArray seventyLines()
{
    // Each line is "LINE", two digits and a space, 7 characters, then 73 X, which makes 80 before
    // the line end. The last line starts with LINE70, the word the test looks for to know that the
    // foot of the page was printed.
    QByteArray text;
    for (int line = 1; line <= 70; ++line)
        text += QStringLiteral("LINE%1 ").arg(line, 2, 10, QLatin1Char('0')).toLatin1() +
                QByteArray(73, 'X') + "\r\n";
    return text;
}

// The ink of every page rendered at 144 dots to the inch, as the least distance in points from each edge.
struct Ink {
    // The distances start huge so that the first measured page replaces them. With no ink at all
    // they stay at 1e9 and would pass any minimum, which is why callers check pages as well.
    double left = 1e9, top = 1e9, right = 1e9, bottom = 1e9;
    int pages = 0;
    double least() const { return std::min({left, top, right, bottom}); }
};

Ink inkOf(const QString &pdf)
{
    Ink ink;
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"), pdf,
                  dir.filePath(QStringLiteral("p"))});
    // A renderer that is missing, fails or takes over two minutes gives a result with pages at 0,
    // which the caller treats as a failure.
    if (!render.waitForFinished(120000) || render.exitCode() != 0) return ink;
    for (const QString &name :
         QDir(dir.path()).entryList({QStringLiteral("p*.pgm")}, QDir::Files, QDir::Name)) {
        const QImage page(dir.filePath(name));
        if (page.isNull()) continue;
        ++ink.pages;
        // The box starts inside out, so the first dark pixel sets all four sides, and right stays
        // at -1 on a page without ink. Pixels with a grey of 160 or more, such as the pale fringe
        // of smoothed letters, do not count.
        int left = page.width(), top = page.height(), right = -1, bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 160) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // A blank page is counted in pages but has no ink to measure, so it leaves the distances
        // alone.
        if (right < 0) continue;
        // At 144 dots to the inch two pixels make one point, hence the halves. On a page 1190
        // pixels wide with its rightmost ink in column 1160, the right margin is (1190 - 1 - 1160)
        // / 2 = 14.5 points.
        ink.left = std::min(ink.left, left / 2.0);
        ink.top = std::min(ink.top, top / 2.0);
        ink.right = std::min(ink.right, (page.width() - 1 - right) / 2.0);
        ink.bottom = std::min(ink.bottom, (page.height() - 1 - bottom) / 2.0);
    }
    return ink;
}

// The least distance of any word from an edge of its sheet, in points.
double leastWordMargin(const PdfRead &read)
{
    // A reading without words returns 1e9. The test only prints this figure; the check on the
    // words is made by wordsOutside.
    double least = 1e9;
    for (const PdfWord &w : read.words)
        least = std::min({least, w.left, w.top, read.width - w.right, read.height - w.bottom});
    return least;
}

} // namespace

TEST_P(PdfMarginTest, EveryPdfTheProgramWritesKeepsFiveMillimetresOnEveryEdge)
{
    // Each entry writes one PDF, and the loop below applies the same checks to it. The first four
    // choose the PDF output and then print; the next three export, with column widths adding up to
    // 76, 126 and 166 to get the portrait, landscape and wider sheets. The last ignores the path
    // it is given, so its name must match the file the report window writes by itself. Names
    // differ so that no entry reads the PDF of another.
    const struct Output {
        const char *what;
        const char *name;     // in the program's folder
        const char *lastWord; // a word at the foot of the output, there whole
        std::function<void(PdfMarginTest &, const QString &path)> write;
    } outputs[] = {
        {"a full 70-line page of a text report on the PDF output", "text.pdf", "LINE70",
         [](PdfMarginTest &t, const QString &path) {
             t.choosePdf(path);
             showNotices(printRawText(seventyLines(), 1, false));
         }},
        {"the same page by the report window's F2", "window.pdf", "LINE70",
         [](PdfMarginTest &t, const QString &path) {
             t.choosePdf(path);
             PageWindowForm form(PageModel::fromPrinterText(seventyLines(), 70));
             showActive(&form);
             QTest::keyClick(&form, Qt::Key_F2);
         }},
        {"a 40-line bill on its page layout, printed at once", "bill.pdf", "Hundred",
         [](PdfMarginTest &t, const QString &path) {
             t.choosePdf(path);
             showCrystalBill(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), false, QString(),
                             false);
         }},
        {"the same bill on A5", "billA5.pdf", "Hundred",
         [](PdfMarginTest &t, const QString &path) {
             t.choosePdf(path);
             showCrystalBillA5(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), false, QString(),
                               false);
         }},
        {"a column report exported as Acrobat PDF, portrait", "portrait.pdf", "61,770.00",
         [](PdfMarginTest &t, const QString &path) {
             t.exportColumns(path, {30, 10, 10, 12, 14});
         }},
        {"a wide column report exported as Acrobat PDF, landscape", "landscape.pdf", "61,770.00",
         [](PdfMarginTest &t, const QString &path) {
             t.exportColumns(path, {40, 30, 30, 12, 14});
         }},
        {"a column report wider than landscape", "custom.pdf", "61,770.00",
         [](PdfMarginTest &t, const QString &path) {
             t.exportColumns(path, {60, 40, 40, 12, 14});
         }},
        {"a column report's window, its PDF button", "Report.pdf", "61,770.00",
         [](PdfMarginTest &t, const QString &) {
             t.pagedReportPdf({30, 10, 10, 12, 14});
         }},
    };
    for (const Output &o : outputs) {
        SCOPED_TRACE(o.what);
        const QString path = QDir(appFolder()).filePath(QLatin1String(o.name));
        o.write(*this, path);
        EXPECT_TRUE(prompt.allAnswered());
        const PdfRead read = readPdf(path);
        // A missing PDF ends the whole test here, so the outputs after it are not tried; the
        // EXPECT checks let the loop go on.
        ASSERT_GT(read.width, 0) << "no PDF written";
        EXPECT_EQ(read.wordsOutside(kFiveMm).join(QLatin1Char('\n')).toStdString(), "");
        // Margins alone could be kept by cutting off the foot of the output, so the last word must
        // also be found whole. On failure the last 300 characters of the text are shown.
        const QString text = read.squeezedLines().join(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(QLatin1String(o.lastWord))) << text.right(300).toStdString();
        // The limit for ink is 14.172 - 0.5 = 13.672 points. Ink 28 pixels from an edge measures
        // 14.0 and passes, while 27 pixels measure 13.5 and fail.
        const Ink ink = inkOf(path);
        ASSERT_GT(ink.pages, 0);
        // A pixel of the rendering is half a point; the rules and letters keep the margin to within it.
        EXPECT_GE(ink.least(), kFiveMm - 0.5)
            << "ink " << ink.left << " " << ink.top << " " << ink.right << " " << ink.bottom;
        // Points are turned back into millimetres by 25.4 / 72, so 14.5 points print as about 5.1
        // mm.
        std::cout << o.what << ": least margin " << leastWordMargin(read) * 25.4 / 72 << " mm (words), "
                  << ink.least() * 25.4 / 72 << " mm (ink)\n";
    }
}

DRAV_DB_TEST_KINDS(PdfMarginTest);
