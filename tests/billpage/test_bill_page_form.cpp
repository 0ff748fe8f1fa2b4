#include "BillPageFixture.h"
#include "PageFit.h"
#include "UiTest.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "reports/ReportTestSupport.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/PagePainter.h"
#include "reports/viewers/PageReport.h"
#include "support/FileModes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

struct Job {
    int pages = 0;
    int width = 0;
    QString name;
};

// The shop's printer; with none, choosing one in the printer dialog (the PDF output, say) gives it one.
class ChoosingPrinter : public RecordingPrinter {
public:
    void choosePrinter() override
    {
        ++chooses;
        present = true;
    }
};

class BillPageFormTest : public BillPageTest {
protected:
    void SetUp() override
    {
        BillPageTest::SetUp();
        m_previousPrinter = setPrinterBackend(&printer);
        m_previousWindows = setReportWindows({.tell = showNotices, .ask = askQuestion});
        installBillPageForms();
        m_previous = setBillPagePrinter([this](const PageModel &pages, const QString &name) {
            jobs << Job{int(pages.pages.size()), pages.pageWidth, name};
            return Outcome{.done = true};
        });
        layout(QStringLiteral("CR"), {{"note1", " Original "}, {"note2", ""}, {"note3", "Duplicate"}});
        columns(QStringLiteral("CR"), {{QStringLiteral("DESCRIPTION"), QVariant()},
                                       {QStringLiteral("QTY"), QVariant()},
                                       {QStringLiteral("AMOUNT"), QVariant()}});
        bill(QStringLiteral("S1"), QStringLiteral("SA"), {{"gtot", 20}, {"ramt", 20}});
        itemRow(QStringLiteral("S1"), QStringLiteral("SA"),
                {{"icode", "A1"}, {"sno", 1}, {"qty", 2}, {"amt", 20}});
    }
    void TearDown() override
    {
        setBillPagePrinter(m_previous);
        setBillPageViewer({});
        setReportWindows(std::move(m_previousWindows));
        setPrinterBackend(m_previousPrinter);
        BillPageTest::TearDown();
    }
    static int visibleWindows()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) ++n;
        return n;
    }

    // The handler of Qt's print dialog that chooses its PDF output with the file, as a clerk types it.
    static std::function<int(QObject *)> printToPdfFile(const QString &path)
    {
        return [path](QObject *o) {
            auto *dialog = qobject_cast<QPrintDialog *>(o);
            EXPECT_TRUE(dialog);
            if (!dialog) return int(QDialog::Rejected);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(path);
            return int(QDialog::Accepted);
        };
    }
    QString inHome(const QString &name) const { return QDir(home()).filePath(name); }

    QList<Job> jobs;
    ChoosingPrinter printer;

private:
    BillPagePrinter m_previous;
    PrinterBackend *m_previousPrinter = nullptr;
    ReportWindows m_previousWindows;
};

// The words of a PDF file as pdftotext reads them, and the width of its first page in points.
struct PdfPageWords {
    QStringList words;
    double pageWidth = 0;
};

PdfPageWords readPageWords(const QString &path)
{
    PdfPageWords read;
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) return read;
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\""));
    read.pageWidth = page.match(text).captured(1).toDouble();
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        read.words << it.next().captured(1);
    return read;
}

BillPageForm *asForm(QObject *o)
{
    auto *form = qobject_cast<BillPageForm *>(o);
    EXPECT_TRUE(form);
    if (form) showActive(form);
    return form;
}

} // namespace

// Printed at once: one job, no window left; Print All prints once per copy note; the A5 sheet stays A5.
TEST_P(BillPageFormTest, PrintingAtOnceLeavesNoWindow)
{
    EXPECT_EQ(
        showCrystalBill(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), false, QString(), false), 1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].pages, 1);
    EXPECT_EQ(visibleWindows(), 0);
    jobs.clear();
    EXPECT_EQ(
        showCrystalBill(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), false, QString(), true), 2);
    EXPECT_EQ(jobs.size(), 2);
    jobs.clear();
    EXPECT_EQ(printBillCopies(showNotices, BillPageKind::A5, QStringLiteral("S1"), QStringLiteral("SA"),
                              {QStringLiteral("Original"), QStringLiteral(" "), QStringLiteral("Duplicate")}),
              2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].width, PageReport::kA5Width);
    EXPECT_EQ(visibleWindows(), 0);
}

// A bill that is missing, or whose layout has no columns, is named in a message and nothing prints.
TEST_P(BillPageFormTest, AMissingBillPrintsNothing)
{
    QStringList said;
    const OutcomeShower record = [&said](const Outcome &o) {
        for (const Notice &n : o.notices)
            said << n.text;
    };
    EXPECT_EQ(showCrystalBill(record, QStringLiteral("NOPE"), QStringLiteral("SA"), false), 0);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("NOPE"))) << said[0].toStdString();
    said.clear();
    bill(QStringLiteral("P1"), QStringLiteral("PU"), {{"gtot", 5}, {"ramt", 5}});
    EXPECT_EQ(showCrystalBill(record, QStringLiteral("P1"), QStringLiteral("PU"), true), 0);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("Bills position are not set properly")))
        << said[0].toStdString();
    EXPECT_TRUE(jobs.isEmpty());
}

// The preview lists the copy notes and shows the first; F5 prints; a typed note and Refresh reopen the bill
// with that note; F6 closes.
TEST_P(BillPageFormTest, ThePreviewPrintsAndRefreshesByKeys)
{
    prompt.expectModal(QStringLiteral("frmcrystalbill"), [this](QObject *o) {
        BillPageForm *form = asForm(o);
        if (!form) return 0;
        EXPECT_EQ(form->noteBox()->count(), 2);
        EXPECT_EQ(form->copyNote(), QLatin1String("Original"));
        EXPECT_EQ(QApplication::focusWidget(), form->noteBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(readPageWords(inHome(QStringLiteral("f5.pdf"))).words.contains(QStringLiteral("Ravi")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(nullptr, QStringLiteral("Triplicate\t"));
        EXPECT_EQ(QApplication::focusWidget(), form->refreshButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form->after(), BillPageForm::After::Refresh);
        return form->result();
    });
    // F5 prints through the print dialog.
    prompt.expectModal(QStringLiteral("QPrintDialog"), printToPdfFile(inHome(QStringLiteral("f5.pdf"))));
    prompt.expectModal(QStringLiteral("frmcrystalbill"), [](QObject *o) {
        BillPageForm *form = asForm(o);
        if (!form) return 0;
        EXPECT_EQ(form->copyNote(), QLatin1String("Triplicate"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->after(), BillPageForm::After::Nothing);
        return form->result();
    });
    EXPECT_EQ(showCrystalBill(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), true), 0);
    EXPECT_TRUE(jobs.isEmpty()) << "printed on the dialog's printer";
}

// Print and F5 of the preview print on the printer of the print dialog, its PDF output too: the file typed
// there holds the bill on its own sheet (A4, or A5 for the A5 bill), its owner's alone; a cancelled dialog
// prints nothing, and neither a printer nor a file is said.
TEST_P(BillPageFormTest, ThePreviewPrintsOnThePrintDialogsPrinterItsPdfOutputToo)
{
    const struct {
        BillPageKind kind;
        const char *form;
        double sheetWidth; // points
    } kinds[] = {{BillPageKind::W, "frmcrystalbill", 595.3}, {BillPageKind::A5, "frmcrytsalA5", 419.5}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.form);
        const QString pdf = inHome(QStringLiteral("%1.pdf").arg(QLatin1String(k.form)));
        prompt.expectModal(QString::fromLatin1(k.form), [&](QObject *o) {
            BillPageForm *form = asForm(o);
            if (!form) return 0;
            prompt.expectModal(QStringLiteral("QPrintDialog"),
                               [](QObject *) { return int(QDialog::Rejected); });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            EXPECT_TRUE(prompt.allAnswered());
            // Qt's printer with neither a printer nor a file, as it stands where none is installed.
            prompt.expectModal(QStringLiteral("QPrintDialog"), printToPdfFile(QString()));
            prompt.expectMessage(
                QStringLiteral("No printer is installed. To add a printer, open the system's "
                               "printer settings (or CUPS at http://localhost:631); to save "
                               "the pages as a PDF file, choose \"Print to File (PDF)\" as "
                               "the printer in the print dialog."));
            form->printButton()->click();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_FALSE(QFile::exists(pdf));
            prompt.expectModal(QStringLiteral("QPrintDialog"), printToPdfFile(pdf));
            form->printButton()->click();
            EXPECT_TRUE(prompt.allAnswered());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
            return form->result();
        });
        showBillPage(showNotices, k.kind, QStringLiteral("S1"), QStringLiteral("SA"), true);
        EXPECT_TRUE(prompt.allAnswered());
        const PdfPageWords read = readPageWords(pdf);
        for (const char *expected : {"Ravi", "A1", "20.00", "Twenty", "Page"})
            EXPECT_TRUE(read.words.contains(QLatin1String(expected)))
                << expected << ": " << read.words.join(' ').toStdString();
        EXPECT_NEAR(read.pageWidth, k.sheetWidth, 1);
        EXPECT_EQ(fileMode(pdf), 0600);
    }
    EXPECT_TRUE(jobs.isEmpty());
}

// A bill printed at once with no printer at all says so in the words of every print that finds none, and
// offers the printers again, the PDF output among them: Retry opens the choice and prints on the printer
// chosen; Cancel prints nothing, and Print All asks once, not once per copy.
TEST_P(BillPageFormTest, APageBillWithNoPrinterSaysSoAndOffersThePdfOutput)
{
    for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
        SCOPED_TRACE(kind == BillPageKind::W ? "W" : "A5");
        printer.present = false;
        printer.chooses = 0;
        jobs.clear();
        prompt.expectMessage(QStringLiteral("No printer is installed. To add a printer, open the system's "
                                            "printer settings (or CUPS at http://localhost:631); to save the "
                                            "pages as a PDF file, press Retry and choose \"Print to File "
                                            "(PDF)\" as the printer."),
                             Answer::Cancel);
        EXPECT_EQ(showBillPage(showNotices, kind, QStringLiteral("S1"), QStringLiteral("SA"), false), 0);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(jobs.isEmpty());
        EXPECT_EQ(printer.chooses, 0);

        for (const bool byNotes : {false, true}) {
            prompt.expectMessage(QStringLiteral("No printer is installed"), Answer::Cancel);
            const int printed =
                byNotes ? printBillCopies(showNotices, kind, QStringLiteral("S1"), QStringLiteral("SA"),
                                          {QStringLiteral("Original"), QStringLiteral("Duplicate")})
                        : showBillPage(showNotices, kind, QStringLiteral("S1"), QStringLiteral("SA"), false,
                                       {}, true);
            EXPECT_EQ(printed, 0);
            EXPECT_TRUE(prompt.allAnswered()) << "asked once for all the copies";
        }
        EXPECT_TRUE(jobs.isEmpty());

        prompt.expectMessage(QStringLiteral("No printer is installed"), Answer::Retry);
        EXPECT_EQ(showBillPage(showNotices, kind, QStringLiteral("S1"), QStringLiteral("SA"), false), 1);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(printer.chooses, 1);
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].width, kind == BillPageKind::A5 ? PageReport::kA5Width : PageReport::kA4Width);
    }
}

// Print All from the preview closes it and prints once per copy note.
TEST_P(BillPageFormTest, PrintAllFromThePreview)
{
    prompt.expectModal(QStringLiteral("frmcrytsalA5"), [](QObject *o) {
        BillPageForm *form = asForm(o);
        if (!form) return 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        waitForButtonClicks();
        EXPECT_EQ(form->after(), BillPageForm::After::PrintAll);
        return form->result();
    });
    showCrystalBillA5(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), true);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1].width, PageReport::kA5Width);
}

// Go does nothing until an export is chosen; the web page is written and named; a file that cannot be
// written is reported, not announced as saved.
TEST_P(BillPageFormTest, ExportWritesAndChecksItsFile)
{
    const QString html = QDir(appFolder()).filePath(QStringLiteral("Bill.html"));
    prompt.expectModal(QStringLiteral("frmcrystalbill"), [&html, this](QObject *o) {
        BillPageForm *form = asForm(o);
        if (!form) return 0;
        form->goButton()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(prompt.allAnswered());
        form->exportBox()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(form->exportBox()->currentText(), QLatin1String("Save as HTML"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        prompt.expectMessage(QStringLiteral("saved to ") + html);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QFile f(html);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("Ravi"));
        f.close();
        QFile::remove(html);
        QDir(appFolder()).mkpath(QStringLiteral("Bill.html"));
        prompt.expectMessage(QStringLiteral("could not be saved"));
        form->goButton()->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return form->result();
    });
    showCrystalBill(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), true);
    QDir(appFolder()).rmdir(QStringLiteral("Bill.html"));
}

// The bill as the printer gets it, painted into a PDF and read back word by word: on both sheets every word
// lies inside the 5 mm (14.17 pt) that a printer cannot print in, on every side.
TEST_P(BillPageFormTest, EveryPrintedWordLiesInsideThePrintableMargin)
{
    const double margin = 5 / 25.4 * 72;
    for (const BillPageKind kind : {BillPageKind::W, BillPageKind::A5}) {
        SCOPED_TRACE(kind == BillPageKind::W ? "W" : "A5");
        PageLayoutBillBuilder builder(kind);
        const BillPageBuild b = builder.build(QStringLiteral("S1"), QStringLiteral("SA"));
        ASSERT_TRUE(b.ok()) << b.message.toStdString();
        const std::shared_ptr<PageModel> model = b.report->layout();
        ASSERT_FALSE(model->pages.isEmpty());
        const PdfRead read = printedBill(*model, QDir(home()).filePath(QStringLiteral("bill.pdf")));
        ASSERT_GT(read.width, 0);
        EXPECT_EQ(read.wordsOutside(margin), QStringList());
        QStringList words;
        for (const PdfWord &w : read.words)
            words << w.text;
        // The words are the bill's: the party at the head, the item and its amount, the words of the net and
        // the page number at the foot.
        for (const char *expected : {"Ravi", "A1", "20.00", "Twenty", "Page"})
            EXPECT_TRUE(words.contains(QLatin1String(expected)))
                << expected << ": " << words.join(' ').toStdString();
    }
}

DRAV_DB_TEST_KINDS(BillPageFormTest);
