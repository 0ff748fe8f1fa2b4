#pragma once

#include "core/Outcome.h"

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace drav {

class DynFunc;
class PageModel;
class Recordset;

// What the printer-ready dialog hands back.
struct PrintChoice {
    QString output = QStringLiteral("lpt1"); // "lpt1" (the current printer, raw) or a checked file path
    bool alternateFile = false;              // written to a report file, then printed raw
    bool reportWindow = false;               // shown page by page in the "REPORT" window
    bool printAll = true;
    int pageFrom = 0;
    int pageTo = 0;
    bool confirmPage = false;
    bool twelveInch = false;
    int copies = 1;
};

// The printers of the machine. The program installs the one that reaches the system's printers; without
// one there is no printer at all.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual bool hasPrinter() const = 0;
    // The current printer's name; empty when there is none.
    virtual QString currentPrinter() const = 0;
    // Makes the printer of that name (trimmed, any case) the current one; false when none has it.
    virtual bool selectPrinter(const QString &name) = 0;
    // The printer dialog: the user may pick another current printer.
    virtual void choosePrinter() = 0;
    // One print job holding the bytes unchanged; false when the printer cannot take it.
    virtual bool rawJob(const QByteArray &bytes, const QString &documentName) = 0;
    // One blank sheet on the current printer, for tearing off.
    virtual bool tearOffSheet() = 0;
    // Opens a file with the desktop's handler for its type, without a shell.
    virtual bool openFile(const QString &path) = 0;
    // The file the current printer writes when it is the PDF output; empty for a printer of the system.
    virtual QString pdfFile() const { return {}; }
    // The edges of a sheet of that size, in twips, that the current printer cannot print on; none when it
    // does not say (and for the PDF output).
    virtual QMargins unprintableEdges(const QSize &sheet) const
    {
        Q_UNUSED(sheet);
        return {};
    }
    // The file the next print to the PDF output writes (empty for a printer of the system): the file named
    // when the PDF output was chosen; once a print has written it, the file the user names again (the last
    // name offered, a file that exists replaced only after a question), so no print silently replaces
    // another. Asked once per print: the answer stands until a print writes the file. Nothing when the user
    // named none, or when the file cannot be made (said once, and forgotten: the next print asks for
    // another): the print is abandoned.
    virtual std::optional<QString> pdfFileForPrint() { return pdfFile(); }
    // A print has written the file `pdfFileForPrint` named.
    virtual void pdfFileWritten() {}
    // Whether the last print that failed already said why (a PDF file cut short on a full disk), so that
    // its caller says nothing more: each failure is said once.
    bool failureTold() const { return m_failureTold; }
    void setFailureTold(bool told) { m_failureTold = told; }

private:
    bool m_failureTold = false;
};

// The least margin kept on a printed sheet where nothing else says more: 5 mm, in twips.
inline constexpr int kLeastMargin = 283;
// The margins a page printed on the current printer keeps clear, in twips: the printer's own unprintable
// edges when it is a printer of the system that says them, else 5 mm on each side.
QMargins leastMargins(const QSize &sheet);

// The PDF output offered beside the system's printers: it needs no printer installed.
QString pdfPrinterName();
// How to get a printer on this system, for the messages that find none; and, where the window can print to
// it, how to choose the PDF output instead: by Set Printer or the window's Printer... button, by the Retry of
// the question that found no printer, or in Qt's print dialog.
enum class PdfOutput { Offered, NotOffered, OnRetry, InPrintDialog };
QString addPrinterHint(PdfOutput pdf = PdfOutput::Offered);
// "No printer is installed. " and the hint: the words of every print that finds no printer at all.
QString noPrinterInstalledText(PdfOutput pdf = PdfOutput::Offered);
// Whether there is a printer to print on. With none, says so (`noPrinterInstalledText`, Retry or Cancel) and
// on Retry offers the printers again, the PDF output among them, until one is there or the user cancels.
bool printerAtHand();
// What printing says when the printer did not take a job.
QString printerErrorText();

// Installs the backend (not owned); returns the previous one. Null means no printer.
PrinterBackend *setPrinterBackend(PrinterBackend *backend);
PrinterBackend *printerBackend();

// The windows of the report outputs, installed by the forms: logic asks through these and never builds a
// widget itself.
struct ReportWindows {
    // The printer-ready dialog with the proposed choice; nothing when the user cancelled or closed it.
    std::function<std::optional<PrintChoice>(const PrintChoice &proposed)> choosePrint;
    // The draft preview of a text report as the printer would receive it.
    std::function<void(const QByteArray &text, bool tearOff)> showDraft;
    // The page window over the pages of a report.
    std::function<void(std::shared_ptr<PageModel> pages)> showPages;
    // What printing says on its way (a page to insert, a file or job that failed) and the question it asks
    // when its output cannot be opened (Retry or Cancel): the forms answer through the prompt service.
    std::function<void(const Outcome &outcome)> tell;
    std::function<Answer(const Question &question)> ask;
};
ReportWindows setReportWindows(ReportWindows windows);
const ReportWindows &reportWindows();
// Hands what printing says to the forms' `tell` (nothing is said without them).
void tellPrinting(const Outcome &outcome);
// Asks the forms' `ask`; Cancel without them.
Answer askPrinting(const Question &question);
// Evaluates a layout template as calcFormula does, then tells what the evaluation left to say (a function
// not found, the variables r_showvars shows) through tellPrinting, in order.
QString evaluateLayoutText(const QString &text, const Recordset *fields, DynFunc &functions,
                           const Recordset *billHeads = nullptr);

// The firm heading and margins every report output shares, read from the settings each time.
struct PageSettings {
    int top = 0;                        // sytop
    int left = 0;                       // syleft
    std::array<QString, 4> headLines{}; // syhead1 to syhead4, trimmed
};
PageSettings pageSettings();

// A typed report file name as an absolute path: relative names are taken in the application folder.
QString reportFilePath(const QString &typed);
// Why a report may not be written to the path (the program's database, connection, settings and log
// files, a folder); empty when it may.
QString reportFileRefusal(const QString &path);

// Prints the text raw on the current printer: one job per copy, and after the first a blank sheet when
// asked. Done when every job was taken; refused with "The Printer Name you typed wasn't recognized." when
// there is no printer, with the printer's error when a job was not taken.
[[nodiscard]] Outcome printRawText(const QByteArray &text, int copies, bool tearOff);

// The name print jobs carry.
QString printJobName();

} // namespace drav
