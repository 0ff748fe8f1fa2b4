#include "BillPageFixture.h"
#include "UiTest.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/billpage/PageLayoutBillBuilder.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/PagePainter.h"
#include "reports/viewers/PageReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

struct Job {
    int pages = 0;
    int width = 0;
    QString name;
};

class BillPageFormTest : public BillPageTest {
protected:
    void SetUp() override
    {
        BillPageTest::SetUp();
        installBillPageForms();
        m_previous = setBillPagePrinter([this](const PageModel &pages, const QString &name) {
            jobs << Job{int(pages.pages.size()), pages.pageWidth, name};
            return true;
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
        BillPageTest::TearDown();
    }
    static int visibleWindows()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) ++n;
        return n;
    }

    QList<Job> jobs;

private:
    BillPagePrinter m_previous;
};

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
        EXPECT_EQ(jobs.size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(nullptr, QStringLiteral("Triplicate\t"));
        EXPECT_EQ(QApplication::focusWidget(), form->refreshButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form->after(), BillPageForm::After::Refresh);
        return form->result();
    });
    // F5 prints through the print dialog.
    prompt.expectModal(QStringLiteral("QPrintDialog"), [](QObject *) { return int(QDialog::Accepted); });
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
    EXPECT_EQ(jobs.size(), 1);
}

// Print and F5 of the preview print with the print dialog: a cancelled dialog prints nothing.
TEST_P(BillPageFormTest, ThePreviewPrintsThroughThePrintDialog)
{
    prompt.expectModal(QStringLiteral("frmcrystalbill"), [this](QObject *o) {
        BillPageForm *form = asForm(o);
        if (!form) return 0;
        for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
            prompt.expectModal(QStringLiteral("QPrintDialog"), [answer](QObject *) { return answer; });
            form->printButton()->click();
            EXPECT_TRUE(prompt.allAnswered());
            EXPECT_EQ(jobs.size(), answer == QDialog::Accepted ? 1 : 0);
        }
        prompt.expectModal(QStringLiteral("QPrintDialog"), [](QObject *) { return int(QDialog::Rejected); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(jobs.size(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        return form->result();
    });
    showCrystalBill(showNotices, QStringLiteral("S1"), QStringLiteral("SA"), true);
    EXPECT_EQ(jobs.size(), 1);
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
        const QString path = QDir(home()).filePath(QStringLiteral("bill.pdf"));
        {
            // As the bill is printed: the whole sheet, the page's twips at the printer's resolution.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(kind == BillPageKind::A5 ? QPageSize(QPageSize::A5)
                                                         : QPageSize(QPageSize::A4));
            printer.setFullPage(true);
            QPainter painter;
            ASSERT_TRUE(painter.begin(&printer));
            PagePainter::paint(painter, model->pages.first(), printer.resolution() / 1440.0, true);
            painter.end();
        }
        QProcess run;
        run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        ASSERT_TRUE(run.waitForFinished());
        const QString read = QString::fromUtf8(run.readAllStandardOutput());
        static const QRegularExpression pageSize(
            QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
        const QRegularExpressionMatch sheet = pageSize.match(read);
        ASSERT_TRUE(sheet.hasMatch()) << read.toStdString();
        const double width = sheet.captured(1).toDouble(), height = sheet.captured(2).toDouble();
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                           "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QStringList words;
        for (auto it = word.globalMatch(read); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words << m.captured(5);
            const double left = m.captured(1).toDouble(), top = m.captured(2).toDouble();
            const double right = m.captured(3).toDouble(), bottom = m.captured(4).toDouble();
            EXPECT_TRUE(left >= margin && top >= margin && right <= width - margin &&
                        bottom <= height - margin)
                << "\"" << m.captured(5).toStdString() << "\" from " << left << "," << top << " to " << right
                << "," << bottom << " on a " << width << "x" << height << " pt sheet";
        }
        // The words are the bill's: the party at the head, the item and its amount, the words of the net and
        // the page number at the foot.
        for (const char *expected : {"Ravi", "A1", "20.00", "Twenty", "Page"})
            EXPECT_TRUE(words.contains(QLatin1String(expected)))
                << expected << ": " << words.join(' ').toStdString();
    }
}

DRAV_DB_TEST_KINDS(BillPageFormTest);
