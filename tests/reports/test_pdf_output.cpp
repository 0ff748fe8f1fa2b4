// "Print to File (PDF)" as the shop uses it: chosen once, then print after print, by each road that prints
// on the current printer.
#include "PdfOutputChoice.h"
#include "UiTest.h"

#include "core/OutcomePrompt.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/forms/BillPageForm.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "support/DbTest.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

// The program's own printers and windows for the test, with no PDF file chosen yet.
class PdfOutputTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        m_printer = printerBackend();
        m_windows = setReportWindows({});
        installReportForms();
        m_billPrinter = setBillPagePrinter({});
        m_billViewer = setBillPageViewer({});
        installBillPageForms();
    }
    void TearDown() override
    {
        installReportForms(); // the next test starts without the PDF output chosen
        setReportWindows(std::move(m_windows));
        setPrinterBackend(m_printer);
        setBillPagePrinter(std::move(m_billPrinter));
        setBillPageViewer(std::move(m_billViewer));
        HomeTest::TearDown();
    }
    QString inHome(const QString &name) const { return QDir(home()).absoluteFilePath(name); }
    // "Print to File (PDF)" chosen with Set Printer, and its file named.
    void choosePdf(const QString &name)
    {
        prompt.expectModal(QStringLiteral("cd1"), choosePdfOutput);
        prompt.expectFile(inHome(name));
        printerBackend()->choosePrinter();
        ASSERT_TRUE(prompt.allAnswered());
    }

private:
    PrinterBackend *m_printer = nullptr;
    ReportWindows m_windows;
    BillPagePrinter m_billPrinter;
    BillPageViewer m_billViewer;
};

// The text of a PDF file as pdftotext reads it, its blanks made single; empty when there is no file.
QString pdfText(const QString &path)
{
    if (!QFile::exists(path)) return {};
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return QStringLiteral("(unreadable)");
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

QByteArray printerText(const QString &line)
{
    return line.toLatin1() + "\r\n";
}

struct Road {
    const char *what;
    std::function<void(const QString &line)> print;
};

const Road kRoads[] = {
    {"a bill on its page layout printed at once",
     [](const QString &line) {
         printBillPages(showNotices, *PageModel::fromPrinterText(printerText(line), 66),
                        QStringLiteral("CR1"));
     }},
    {"a report window's pages by F2",
     [](const QString &line) {
         PageWindowForm form(PageModel::fromPrinterText(printerText(line), 66));
         showActive(&form);
         QTest::keyClick(&form, Qt::Key_F2);
     }},
    {"a text report sent raw",
     [](const QString &line) { EXPECT_TRUE(printRawText(printerText(line), 1, false).notices.isEmpty()); }},
};

} // namespace

// Once a print has written the PDF file, the next print asks for its own file, the last name offered: a
// shop printing bills to mail keeps each in a file of its own, and the same name again replaces the file
// only after a question (No asks again; no name prints nothing). The files stay their user's alone.
TEST_F(PdfOutputTest, EveryPrintToThePdfOutputNamesItsFileAndNeverSilentlyReplacesAnother)
{
    for (const Road &road : kRoads) {
        SCOPED_TRACE(road.what);
        installReportForms();
        const QString first = inHome(QStringLiteral("first.pdf")),
                      second = inHome(QStringLiteral("second.pdf"));
        QFile::remove(first);
        QFile::remove(second);
        choosePdf(QStringLiteral("first.pdf"));
        road.print(QStringLiteral("FIRST PRINT"));
        EXPECT_TRUE(prompt.allAnswered()) << "the file named with the PDF output is written unasked";
        EXPECT_EQ(pdfText(first), QStringLiteral("FIRST PRINT"));

        const qsizetype offered = prompt.filesOffered().size();
        prompt.expectFile(second);
        road.print(QStringLiteral("SECOND PRINT"));
        EXPECT_TRUE(prompt.allAnswered());
        ASSERT_EQ(prompt.filesOffered().size(), offered + 1);
        EXPECT_EQ(prompt.filesOffered().last(), first) << "the last name is offered";
        EXPECT_EQ(pdfText(first), QStringLiteral("FIRST PRINT"));
        EXPECT_EQ(pdfText(second), QStringLiteral("SECOND PRINT"));

        prompt.expectFile(second);
        prompt.expectMessage(QStringLiteral("second.pdf already exists.\nDo you want to replace it?"),
                             Answer::No);
        prompt.expectFile(std::nullopt);
        road.print(QStringLiteral("THIRD PRINT"));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(pdfText(second), QStringLiteral("SECOND PRINT")) << "no file named: nothing printed";

        prompt.expectFile(second);
        prompt.expectMessage(QStringLiteral("second.pdf already exists"), Answer::Yes);
        road.print(QStringLiteral("FOURTH PRINT"));
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(pdfText(second), QStringLiteral("FOURTH PRINT"));
        EXPECT_EQ(pdfText(first), QStringLiteral("FIRST PRINT"));
        EXPECT_EQ(fileMode(first), 0600);
        EXPECT_EQ(fileMode(second), 0600);
    }
}

// The copies of a text report printed to the PDF output are one print: one file, each copy from a page of
// its own.
TEST_F(PdfOutputTest, TheCopiesOfATextReportGoIntoTheOneFile)
{
    const QString pdf = inHome(QStringLiteral("copies.pdf"));
    choosePdf(QStringLiteral("copies.pdf"));
    EXPECT_TRUE(printRawText("BILL CR1\r\n\f", 2, false).done);
    EXPECT_TRUE(prompt.allAnswered());
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_EQ(text.count(QStringLiteral("BILL CR1")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << "a page for each copy";
}

// No copies on the report window print nothing to the PDF output, by F2 or Print Page: no file is made, none
// is asked for.
TEST_F(PdfOutputTest, NoCopiesMakeNoPdfFile)
{
    const QString pdf = inHome(QStringLiteral("none.pdf"));
    QFile::remove(pdf);
    choosePdf(QStringLiteral("none.pdf"));
    for (const bool allPages : {true, false}) {
        SCOPED_TRACE(allPages ? "F2" : "Print Page");
        PageWindowForm form(PageModel::fromPrinterText("NO COPIES\r\n", 66));
        showActive(&form);
        form.copiesBox()->setText(QStringLiteral("0"));
        if (allPages) {
            QTest::keyClick(&form, Qt::Key_F2);
        } else {
            form.printPageButton()->setFocus();
            QTest::keyClick(form.printPageButton(), Qt::Key_Space);
        }
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_FALSE(QFile::exists(pdf));
    }
}
