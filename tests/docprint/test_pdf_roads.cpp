// "Print to File (PDF)" named with a file that cannot be made, on every road that prints on the current
// printer: the print says why, once, and the next print asks for another file and writes it.
#include "DocFixture.h"

#include "UiTest.h"
#include "core/OutcomePrompt.h"
#include "reports/forms/DocumentForms.h"
#include "reports/forms/LabelPrintForm.h"
#include "reports/forms/PageWindowForm.h"
#include "support/FullDisk.h"
#include "support/PdfWords.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// The label sheet and the cheque of the payment BP1, ready to print.
class PdfRoadTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        installDocumentForms();
        addLabelSheet();
        addChequePayment();
        addChequeLayout();
    }
    QString inHome(const QString &name) const { return QDir(home()).filePath(name); }
};

// A print by one road; the cheque's options dialog answered with Print first.
struct Road {
    const char *what;
    const char *printed; // a word the print holds
    std::function<void()> print;
    bool asksOptions = false;
};

const Road kRoads[] = {
    {"a page bill printed at once", "CR0000123",
     [] {
         printBillPages(showNotices, *PageModel::fromPrinterText("BILL CR0000123\r\n", 66),
                        QStringLiteral("CR0000123"));
     }},
    {"a text report", "WARD", [] { showNotices(printRawText("WARD SALES 10.00\r\n", 1, false)); }},
    {"a report window's pages by F2", "WINDOW",
     [] {
         PageWindowForm form(PageModel::fromPrinterText("WINDOW PAGE\r\n", 66));
         showActive(&form);
         QTest::keyClick(&form, Qt::Key_F2);
     }},
    {"labels", "PARACETAMOL",
     [] {
         sendLabels({QStringLiteral("L1"), {QStringLiteral("A1")}}, false);
     }},
    {"a cheque", "1,25,000.00", [] { printChequeDocument(QStringLiteral("BANK1"), QStringLiteral("BP1")); },
     true},
};

// No printer of the system and no PDF output yet; choosing a printer chooses the PDF output with its file.
class NoPrinterYet : public PrinterBackend {
public:
    explicit NoPrinterYet(QString file) : m_file(std::move(file)) {}
    bool hasPrinter() const override { return !m_pdf.isEmpty(); }
    QString currentPrinter() const override { return m_pdf; }
    bool selectPrinter(const QString &) override { return false; }
    void choosePrinter() override { m_pdf = m_file; }
    bool rawJob(const QByteArray &, const QString &) override { return false; }
    bool tearOffSheet() override { return true; }
    bool openFile(const QString &) override { return true; }
    QString pdfFile() const override { return m_pdf; }

private:
    QString m_file;
    QString m_pdf;
};

} // namespace

// With no printer at all, the labels, the cheque and a page bill say so in a question whose Retry offers the
// printers, the PDF output among them: chosen, the print goes to it; Cancel prints nothing.
TEST_P(PdfRoadTest, WithNoPrinterTheQuestionsRetryOffersThePdfOutput)
{
    for (const Road &road : kRoads) {
        if (road.what == std::string("a text report") ||
            road.what == std::string("a report window's pages by F2"))
            continue; // their windows have Set Printer and the Printer... button
        for (const Answer answer : {Answer::Cancel, Answer::Retry}) {
            SCOPED_TRACE(std::string(road.what) + (answer == Answer::Retry ? ", Retry" : ", Cancel"));
            const ProgramPrinters printers;
            const QString pdf = inHome(QStringLiteral("chosen.pdf"));
            QFile::remove(pdf);
            NoPrinterYet none(pdf);
            setPrinterBackend(&none);
            if (road.asksOptions)
                prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
            prompt.expectMessage(QStringLiteral("No printer is installed."), answer);
            road.print();
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_FALSE(prompt.messages().isEmpty());
            EXPECT_TRUE(prompt.messages().last().text.contains(
                QStringLiteral("press Retry and choose \"Print to File (PDF)\" as the printer")));
            EXPECT_EQ(prompt.messages().last().buttons, MsgButtons::RetryCancel);
            const QString text = readPdf(pdf).squeezedLines().join(QLatin1Char(' '));
            EXPECT_EQ(text.contains(QLatin1String(road.printed)), answer == Answer::Retry)
                << text.toStdString();
        }
    }
}

// Each kind of file that cannot be made, as root too: a folder no one may write in (the kernel's), a folder
// where the file was to be (made after the file was named), a folder that does not exist. The message says
// why and what comes next; no second message follows; the next print asks, offering the name that failed,
// and writes the file named.
TEST_P(PdfRoadTest, AFileThatCannotBeMadeIsSaidOnceAndTheNextPrintAsksForAnother)
{
    ASSERT_TRUE(QFileInfo(QStringLiteral("/sys")).isDir());
    const struct Kind {
        const char *what;
        QString path;
        QString why;
        bool folderAfterwards = false;
    } kinds[] = {
        {"a folder that cannot be written", QStringLiteral("/sys/bill.pdf"), QString()},
        {"a path that is a folder", inHome(QStringLiteral("bill.pdf")), QStringLiteral("is a folder"), true},
        {"a missing parent", inHome(QStringLiteral("gone/bill.pdf")),
         QStringLiteral("The folder %1 does not exist.").arg(inHome(QStringLiteral("gone")))},
    };
    for (const Kind &kind : kinds)
        for (const Road &road : kRoads) {
            SCOPED_TRACE(std::string(road.what) + ", " + kind.what);
            const ProgramPrinters printers;
            const QString good = inHome(QStringLiteral("good.pdf"));
            QFile::remove(good);
            ProgramPrinters::choosePdf(prompt, kind.path);
            if (kind.folderAfterwards) {
                ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("bill.pdf")));
            }

            if (road.asksOptions)
                prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
            prompt.expectMessage(QStringLiteral("The PDF file could not be written: ") + kind.path);
            road.print();
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_FALSE(prompt.messages().isEmpty());
            const QString said = prompt.messages().last().text;
            EXPECT_TRUE(said.contains(kind.why)) << said.toStdString();
            EXPECT_FALSE(said.section(QLatin1Char('\n'), 1, 1).trimmed().isEmpty()) << "the reason";
            EXPECT_TRUE(said.endsWith(QStringLiteral("The next print asks for another file.")))
                << said.toStdString();
            EXPECT_FALSE(QFileInfo(kind.path).isFile());

            const qsizetype offered = prompt.filesOffered().size();
            if (road.asksOptions)
                prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
            prompt.expectFile(good);
            road.print();
            EXPECT_TRUE(prompt.allAnswered());
            ASSERT_EQ(prompt.filesOffered().size(), offered + 1);
            EXPECT_EQ(prompt.filesOffered().last(), kind.path) << "the name that failed is offered to mend";
            const QString text = readPdf(good).squeezedLines().join(QLatin1Char(' '));
            EXPECT_TRUE(text.contains(QLatin1String(road.printed))) << text.toStdString();
            if (kind.folderAfterwards) QDir(home()).rmdir(QStringLiteral("bill.pdf"));
        }
}

// On a full disk each print to "Print to File (PDF)" says so in the full-disk words and what comes next, and
// an older PDF of the name, as a print wrote it, stays byte for byte, with no part file left beside it.
TEST_P(PdfRoadTest, OnAFullDiskThePrintIsSaidAndTheOlderPdfStaysWhole)
{
    const QString pdf = inHome(QStringLiteral("older.pdf"));
    for (const Road &road : kRoads) {
        SCOPED_TRACE(road.what);
        QFile::remove(pdf);
        {
            const ProgramPrinters printers;
            ProgramPrinters::choosePdf(prompt, pdf);
            if (road.asksOptions)
                prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
            road.print();
            ASSERT_TRUE(prompt.allAnswered());
        }
        const QByteArray older = fileBytes(pdf);
        ASSERT_TRUE(
            readPdf(pdf).squeezedLines().join(QLatin1Char(' ')).contains(QLatin1String(road.printed)));

        const ProgramPrinters printers;
        ProgramPrinters::choosePdf(prompt, pdf);
        if (road.asksOptions)
            prompt.expectModal(QStringLiteral("chkprintdet"), ProgramPrinters::pressChequePrint);
        prompt.expectMessage(QStringLiteral("The PDF file could not be written: ") + pdf + QLatin1Char('\n') +
                             fullDiskWords(pdf));
        {
            const FullDisk full;
            road.print();
        }
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_FALSE(prompt.messages().isEmpty());
        EXPECT_TRUE(
            prompt.messages().last().text.endsWith(QStringLiteral("The next print asks for another file.")));
        EXPECT_EQ(fileBytes(pdf), older);
        EXPECT_EQ(leftBehind(home()), QStringList());
    }
}

DRAV_DB_TEST_KINDS(PdfRoadTest);
