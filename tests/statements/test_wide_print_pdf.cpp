// The ledger account and the trial balance printed as text wider than 88 columns, through the PDF output the
// shop chooses with Set Printer, read back from the file: the printer's own way (the printer-ready dialog's
// OK) and the REPORT window's Print All (F2) on an A4 sheet. Every line is there with its last column whole,
// and no word runs past the sheet's printable part.
#include "StatementFixture.h"
#include "UiTest.h"

#include "PdfOutputChoice.h"
#include "accounts/ledger/LedgerLines.h"
#include "accounts/statements/TrialBalance.h"
#include "core/AppState.h"
#include "core/format/PrintCodes.h"
#include "reports/engine/ReportRequest.h"
#include "reports/forms/PageWindowForm.h"
#include "reports/forms/PrinterReadyDialog.h"
#include "reports/forms/ReportOutputForms.h"
#include "reports/ledger/LedgerReport.h"
#include "reports/printing/PrinterService.h"
#include "support/PdfWords.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace drav::test {
namespace {

// Each line is read back whole, blanks squeezed.
void expectLines(const PdfRead &read, const QStringList &lines)
{
    const QStringList squeezed = read.squeezedLines();
    for (const QString &line : lines)
        EXPECT_TRUE(squeezed.contains(line)) << line.toStdString() << " in\n"
                                             << read.lines.join(QLatin1Char('\n')).toStdString();
}

// The report's rules of dashes are drawn at the printer's pitch, in points a character.
void expectPitch(const PdfRead &read, double points)
{
    static const QRegularExpression dashes(QStringLiteral("^-{80,}$"));
    bool found = false;
    for (const PdfWord &w : read.words) {
        if (!dashes.match(w.text).hasMatch()) continue;
        found = true;
        EXPECT_NEAR((w.right - w.left) / w.text.size(), points, 0.05);
    }
    EXPECT_TRUE(found) << "no rule of dashes";
}

class WidePrintPdfTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (HasFatalFailure()) return;
        ledger(QStringLiteral("A1"), QStringLiteral("RAMESH MEDICAL AGENCIES"), QStringLiteral("DEBTOR"),
               QStringLiteral("G1"));
        ledger(QStringLiteral("B1"), QStringLiteral("SURESH DISTRIBUTORS"), QStringLiteral("CREDITOR"),
               QStringLiteral("G2"));
        group(QStringLiteral("G1"), QStringLiteral("Sundry Debtors"), QStringLiteral("ROOT"));
        group(QStringLiteral("G2"), QStringLiteral("Sundry Creditors"), QStringLiteral("ROOT"));
        balance(QStringLiteral("A1"), 1234000, QStringLiteral("2024-03-10 10:00:00"));
        balance(QStringLiteral("A1"), 567.90, QStringLiteral("2024-04-05 10:00:00"));
        balance(QStringLiteral("A1"), -150.75, QStringLiteral("2024-04-06 10:00:00"));
        balance(QStringLiteral("B1"), -150.75, QStringLiteral("2024-04-06 11:00:00"));
        m_previousWindows = setReportWindows({});
        m_previousPrinter = printerBackend();
        m_previousEntries = reportEntries();
        initPrinterCodes(); // as the program sets them at its start
        installReportForms();
        installReportOutputForms();
    }
    void TearDown() override
    {
        installReportForms(); // the next test starts without the PDF output chosen
        setReportWindows(std::move(m_previousWindows));
        setPrinterBackend(m_previousPrinter);
        setReportEntries(std::move(m_previousEntries));
        clearPrinterCodes();
        StatementTest::TearDown();
    }
    QString inHome(const char *name) const { return QDir(home()).absoluteFilePath(QLatin1String(name)); }

    // The PDF output chosen with Set Printer, then the report sent to the text printer and answered in
    // the printer-ready dialog: OK prints it as the printer takes it, REPORT window shows it and F2 prints
    // every page.
    PdfRead printed(const std::function<Outcome()> &send, bool throughWindow, const char *file)
    {
        const QString path = inHome(file);
        prompt.expectModal(QStringLiteral("cd1"), choosePdfOutput);
        prompt.expectFile(path);
        printerBackend()->choosePrinter();
        prompt.expectModal(QStringLiteral("fileName"), [throughWindow](QObject *o) {
            auto *d = qobject_cast<PrinterReadyDialog *>(o);
            showActive(d);
            QPushButton *button = throughWindow ? d->reportWindowButton() : d->okButton();
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            return d->result();
        });
        if (throughWindow)
            prompt.expectModal(QStringLiteral("repwin"), [](QObject *o) {
                auto *form = qobject_cast<PageWindowForm *>(o);
                showActive(form);
                QTest::keyClick(form, Qt::Key_F2);
                return form->result();
            });
        const Outcome o = send();
        EXPECT_TRUE(o.done) << o.notices.value(0).text.toStdString();
        EXPECT_TRUE(prompt.allAnswered());
        return readPdf(path);
    }
    // Every word lies inside the sheet less the 5 mm on either side that printers keep clear.
    static void expectInsideTheSheet(const PdfRead &read)
    {
        EXPECT_EQ(read.wordsOutside(5 / 25.4 * 72), QStringList());
    }

    ReportWindows m_previousWindows;
    PrinterBackend *m_previousPrinter = nullptr;
    ReportEntries m_previousEntries;
};

// Each account's ledger (94 columns, at 12 characters an inch): every line whole, the balance with its paise
// and its side, at the printer's pitch.
TEST_P(WidePrintPdfTest, TheLedgerPrintsEveryBalanceWithItsPaiseAndSide)
{
    const struct Case {
        const char *acode;
        QStringList lines; // blanks squeezed
    } cases[] = {
        {"A1",
         {"Date Particulars Billno Debit Credit Balance", "Opening Balance 12,34,000.00 Dr",
          "05/Apr/24 567.90 12,34,567.90 Dr", "06/Apr/24 150.75 12,34,417.15 Dr",
          "Closing Balance 12,34,417.15 Dr", "G.Total:( 4) 567.90 150.75"}},
        {"B1",
         {"Date Particulars Billno Debit Credit Balance", "Opening Balance 0.00",
          "06/Apr/24 150.75 150.75 Cr", "Closing Balance 150.75 Cr", "G.Total:( 3) 0.00 150.75"}},
    };
    for (const Case &c : cases) {
        LedgerQuery q;
        q.acode = QLatin1String(c.acode);
        q.from = day("2024-04-01");
        q.to = day("2024-04-30");
        const LedgerAccount ledger = loadLedger(q, &conn());
        LedgerPrintSetup setup;
        setup.outputKind = 1;
        setup.accountCaption = QStringLiteral("(%1)").arg(q.acode);
        setup.periodCaption = QStringLiteral("01/Apr/2024 - 30/Apr/2024");
        for (const bool throughWindow : {false, true}) {
            SCOPED_TRACE(std::string(c.acode) +
                         (throughWindow ? ", REPORT window, F2" : ", the printer's way"));
            const PdfRead read =
                printed([&] { return printLedgerReport(ledger, setup); }, throughWindow, "ledger.pdf");
            expectLines(read, c.lines);
            expectInsideTheSheet(read);
            expectPitch(read, 6.0); // 12 characters an inch are 6 points each
        }
    }
}

// The trial balance (95 columns, condensed): the Group caption and every group code print.
TEST_P(WidePrintPdfTest, TheTrialBalanceKeepsItsGroupColumn)
{
    TrialQuery q;
    q.asOn = day("2024-04-30");
    const BalanceList list = trialBalance(q, &conn());
    for (const bool throughWindow : {false, true}) {
        SCOPED_TRACE(throughWindow ? "REPORT window, F2" : "the printer's way");
        const PdfRead read = printed(
            [&] {
                ColumnReport rep = trialBalanceReport(list, QString(), q.asOn);
                return sendColumnReportToOutputs(1, rep);
            },
            throughWindow, "trial.pdf");
        expectLines(read, {"Account Name Debit Credit Group", "A1 RAMESH MEDICAL AGENCIES 12,34,417.15 G1",
                           "B1 SURESH DISTRIBUTORS 150.75 G2", "G.Total:( 2) 12,34,417.15 150.75",
                           "Net: -12,34,266.40"});
        expectInsideTheSheet(read);
        expectPitch(read, 4.2); // condensed from 10 characters an inch: 17.14, 4.2 points each
    }
}

DRAV_DB_TEST_KINDS(WidePrintPdfTest);

} // namespace
} // namespace drav::test
