#pragma once

#include "PostingFixture.h"
#include "reports/billpage/BillPagePrint.h"
#include "reports/documents/DocumentOutput.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"
#include "reports/viewers/ViewerPrinter.h"
#include "support/ScriptedPrompt.h"

#include <QStringList>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Failures show the texts, one line each.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &lines, std::ostream *os)
{
    for (const QString &line : lines)
        *os << "\n  [" << line.toStdString() << ']';
}
QT_END_NAMESPACE

namespace drav::test {

// The printer codes of a text shown as <B> and </B>, <W> and </W>, <C> and </C>.
QString showCodes(QString text);

// What the documents asked of their outputs, in order: "top N", "pagelen N", "start", "end", and every
// printed line as "T|text" (printed as a template) or "L|text".
struct OutputLog {
    QStringList calls;
    QList<bool> previews;
    // The start (counted from 1) that the clerk cancels at its printer question; 0: none is cancelled.
    int cancelAtStart = 0;
    // The printed lines alone, their printer codes shown.
    QStringList lines() const;
};

// A line-report output that records instead of printing.
class RecordingOutput : public LineReportBase {
public:
    explicit RecordingOutput(std::shared_ptr<OutputLog> log);
    bool startReport(bool printHead = true, bool preview = false) override;
    void printLine(const QString &text, const LineOptions &options = {}) override;
    void printHead() override {}
    void printHeaderPart() override {}
    void endReport(bool printAtEnd = false) override;
    void printPageFooter() override {}
    int pageNo() const override { return 1; }
    void setPageNo(int) override {}
    void setPageLen(int lines) override;

private:
    std::shared_ptr<OutputLog> m_log;
};

// The posting tables, ledgers with and without address, the printer codes and the currency settings, and
// every document going to a recording output.
class DocTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A page layout row.
    void addLayout(const QString &code, const QString &printType, int hide = 0, int top = 0, int pageLen = 0,
                   const QStringList &heads = {}, const QStringList &foots = {});
    // Sheets "L1" of 3 labels across and 2 down, 2 by 1 inches with gaps of 0.1 and 0.2 inch, margins 0.25
    // left and 0.5 top; each label a fixed text "MRP", the item's name and the bar code of its code; two
    // labels an item. Items A1 PARACETAMOL and B2 CROCIN.
    void addLabelSheet();
    // The bank payment BP1 of 1,25,000 to " Mr. " Party One from BANK1.
    void addChequePayment();
    // BANK1's cheque layout: every element at (code x 100, code x 1000), the A/C payee mark 300 high, the
    // cheque 200 from the top and 100 from the left of the paper; an element code the layout does not know.
    void addChequeLayout();
    // One `accounts` line.
    void addLine(const QString &vcode, const QString &drcr, const QString &acode, double amt,
                 const QString &refno = {}, const QString &narr = {},
                 const QString &tc = QStringLiteral("JV"), const QString &rectno = {},
                 const QString &billno = {});

    std::shared_ptr<OutputLog> log = std::make_shared<OutputLog>();

private:
    DocumentOutputMaker m_previousMaker;
};

// The program's own printers and windows, as the program installs them (no printer of the system, none
// chosen yet), for the time of a test; the PDF output is chosen with Set Printer.
class ProgramPrinters {
public:
    ProgramPrinters();
    ~ProgramPrinters();
    ProgramPrinters(const ProgramPrinters &) = delete;
    ProgramPrinters &operator=(const ProgramPrinters &) = delete;
    // "Print to File (PDF)" chosen with Set Printer, its file named in the file dialog.
    static void choosePdf(ScriptedPrompt &prompt, const QString &path);
    // The cheque's options dialog left by its Print button, pressed by the keyboard.
    static int pressChequePrint(QObject *dialog);

private:
    PrinterBackend *m_backend = nullptr;
    ViewerPrinter *m_viewer = nullptr;
    ReportWindows m_windows;
    BillPagePrinter m_billPrinter;
    BillPageViewer m_billViewer;
};

// A manager, with the document windows registered for the voucher forms' calls.
class ManagerDocTest : public DocTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace drav::test
