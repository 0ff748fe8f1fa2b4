#pragma once

#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;
class QPrinter;

namespace drav {

// The printers of the system through Qt, and the PDF file Qt writes without any printer installed. Raw text
// goes to the spooler's "lp" unchanged, without a shell; to the PDF file it goes as the pages the report
// window shows.
class QtPrinterBackend : public PrinterBackend {
public:
    bool hasPrinter() const override;
    QString currentPrinter() const override;
    bool selectPrinter(const QString &name) override;
    // The printers of the system and "Print to File (PDF)", each once; the PDF output then asks for its file.
    void choosePrinter() override;
    bool rawJob(const QByteArray &bytes, const QString &documentName) override;
    bool tearOffSheet() override;
    bool openFile(const QString &path) override;
    QString pdfFile() const override { return m_pdf; }
    QMargins unprintableEdges(const QSize &sheet) const override;
    std::optional<QString> pdfFileForPrint() override;
    void pdfFileWritten() override { m_named = false; }

private:
    // Asks for the PDF file, the last one offered (asking itself before it replaces a file when told);
    // false when the user named none.
    bool askPdfFile(bool confirmReplace);

    QString m_name;
    QString m_pdf;
    bool m_named = false; // m_pdf was named for the next print and no print has written it yet
};

// A printer writes a PDF into a hidden part file beside the one named (private, empty at first), which
// replaces the named one only once it is whole: an older file of the name stays as it was until then.
QString pdfPartPath(const QString &path);
// Makes the part file of the PDF a print is to write; false, after saying why (its folder missing or not
// writable, a folder of the name, one of the program's own files) and that the next print asks for another
// file, when it cannot be made.
bool makePdfTarget(const QString &path);
// Aims a Qt printer at the current printer: the system printer chosen, or the part file of the PDF the print
// is to write; false when the user named no file, or, after saying so, when the file cannot be made (the next
// print then asks for another).
bool aimAtCurrentPrinter(QPrinter &printer);
// Aims a Qt printer at the part file of a PDF the user named in Qt's print dialog: refused (after saying so)
// when it is one of the program's own files or cannot be made.
bool aimAtPdfFile(QPrinter &printer, const QString &path);
// After the painter ended: a PDF part file the printer wrote replaces the file named once it is whole, its
// owner's alone; a part cut short (a full disk) is removed, said in the full-disk words with what comes next,
// and gives false. A print on a system printer gives true.
bool finishPdf(const QPrinter &printer);
// A part file left by a print that did not end (the painter refused) is removed.
void dropPdfPart(const QPrinter &printer);
// Where a page goes on the sheet: moved (and shrunk) into the printable part only where it draws outside
// it, as reports print; or exactly where it is laid out, from the sheet's corner, as the shop's own
// stationery (labels, cheques) needs.
enum class PagePlacement { IntoPrintablePart, AsLaid };
// The pages, each `copies` times, in one job on the current printer (one PDF file, on paper of that size in
// twips when given, when that is the PDF output); false when the job could not be started, or when its PDF
// file was cut short (said already: the backend's failureTold).
bool printPagesWithQt(const QList<Page> &pages, int copies, const QSizeF &paperTwips = {},
                      PagePlacement placement = PagePlacement::IntoPrintablePart);
// Prints pages of the shop's stationery (`what`: "labels", "cheque") on the current printer as the report
// window prints: the PDF output into the one file named for this print, a printer of the system in one
// job, every page where it is laid out. With no printer the question that says so offers the printers and
// the PDF output on Retry; a job the printer did not take is offered again (Retry or Cancel), a PDF file cut
// short is said once. False when nothing was printed.
bool printStationery(const QList<Page> &pages, const QString &what);
// The sheet the current printer prints the shop's stationery on, in twips, asking nothing and making no file:
// the system printer's paper, or the PDF output's own.
QSizeF stationeryPaperTwips();
// The edges of the printer's sheet it cannot print on, in twips; none for the PDF output or a printer that
// does not say.
QMargins unprintableEdgesOf(const QPrinter &printer);
// The part of the sheet a page printed on it keeps to, in the printer's device pixels from the sheet's
// corner: inside the printer's unprintable edges, or 5 mm from each edge where it says none.
QRectF printablePart(const QPrinter &printer);
// Draws a page on a printer that prints the whole sheet (full-page mode): the page's twips at the printer's
// resolution, shrunk and moved into its printable part only where the page draws outside it.
void paintPageOnPrinter(QPainter &painter, const QPrinter &printer, const Page &page,
                        bool forPrinter = false);

} // namespace drav
