/*
 * Builds a bill as laid-out pages and sends them to a printer, a preview window or a file of HTML.
 * The printer and the viewer are functions installed from outside and kept in two slots, which
 * have to be filled before bills can be printed or previewed. The show functions build the pages
 * first, so that refusals and warnings reach the user before any output, and then print or hand
 * the pages to the viewer. Printing goes through printBillPages, whose result decides whether
 * further copies are tried.
 */
#include "reports/billpage/BillPagePrint.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/startup/PrivateFiles.h"
#include "core/wiring/Doors.h"
#include "reports/printing/PageModel.h"
#include "reports/printing/PrinterService.h"

#include <QDir>

namespace drav {

namespace {

// The static inside the function is made on first use, so the slot exists even when it is reached
// while other globals are still being initialised. The reference lets the setter replace what it
// holds.
BillPagePrinter &printerSlot()
{
    static BillPagePrinter printer;
    return printer;
}

BillPageViewer &viewerSlot()
{
    static BillPageViewer viewer;
    return viewer;
}

// The laid-out bill (none when nothing is to be printed) and the notes it is printed under.
struct BuiltPages {
    // Null means that nothing is to be printed and that the reason has already been shown.
    std::shared_ptr<PageModel> pages;
    QStringList notes;
};

// Builds and lays out the bill; the message when nothing is to be printed, the warnings before the pages.
BuiltPages buildPages(BillPageKind kind, const QString &billNo, const QString &tc, const OutcomeShower &show)
{
    PageLayoutBillBuilder builder(kind);
    const BillPageBuild built = builder.build(billNo, tc);
    if (!built.ok()) {
        show(Outcome::refused(built.message));
        return {nullptr, built.notes};
    }
    // Marked done because warnings do not stop the bill; they are gathered into one outcome and
    // shown together.
    Outcome warned{.done = true};
    for (const QString &warning : built.warnings)
        warned.tell(warning);
    if (!warned.notices.isEmpty()) show(warned);
    return {built.report->layout(), built.notes};
}

} // namespace

// Returns the printer installed before, so a caller can put it back later. An empty function
// leaves the program without one, which printBillPages refuses.
BillPagePrinter setBillPagePrinter(BillPagePrinter printer)
{
    return std::exchange(printerSlot(), std::move(printer));
}

// The constant exists only to run the declaration at start-up. The lambda looks into the slot when
// it is called, so a printer installed later is still seen.
[[maybe_unused]] const bool kBillPagePrinterDoor =
    declareDoor("BillPagePrinter", [] { return bool(printerSlot()); });

bool printBillPages(const OutcomeShower &show, const PageModel &pages, const QString &billNo)
{
    const BillPagePrinter &printer = printerSlot();
    if (!printer) {
        show(Outcome::refused(QStringLiteral("There is no printer to print the bill on.")));
        return false;
    }
    if (!printerAtHand()) return false;
    // Comes before the job because the PDF output needs its file name first; without one nothing
    // is printed. With no backend installed this step is passed over.
    if (PrinterBackend *backend = printerBackend(); backend && !backend->pdfFileForPrint()) return false;
    const Outcome printed = printer(pages, QStringLiteral("Bill %1").arg(billNo));
    // Notices are shown for a job that succeeded as well; only `done` decides the result.
    if (!printed.notices.isEmpty()) show(printed);
    return printed.done;
}

BillPageViewer setBillPageViewer(BillPageViewer viewer)
{
    return std::exchange(viewerSlot(), std::move(viewer));
}

[[maybe_unused]] const bool kBillPageViewerDoor =
    declareDoor("BillPageViewer", [] { return bool(viewerSlot()); });

// A return of 0 does not by itself mean failure, as a preview also makes no print job. With
// printAll the preview flag has no effect.
int showBillPage(const OutcomeShower &show, BillPageKind kind, const QString &billNo, const QString &tc,
                 bool preview, const QString &note, bool printAll)
{
    // Covers building, printing and the viewer's call: an AppError from any of them is shown and
    // counts as no job, even if copies were printed before it.
    try {
        const BuiltPages built = buildPages(kind, billNo, tc, show);
        const std::shared_ptr<PageModel> &pages = built.pages;
        const QStringList &notes = built.notes;
        if (!pages) return 0;
        // The pages are built once and printed once per note of the layout: three notes give three
        // jobs, no notes give none, and a failure at the second returns 1.
        if (printAll) {
            int jobs = 0;
            // A copy that printed nothing has said why; the next would only say it again.
            for (int i = 0; i < notes.size() && printBillPages(show, *pages, billNo); ++i)
                ++jobs;
            return jobs;
        }
        // A preview asked for without a viewer installed is printed instead.
        if (!preview || !viewerSlot()) return printBillPages(show, *pages, billNo) ? 1 : 0;
        BillPageView view;
        view.kind = kind;
        view.billNo = billNo;
        view.tc = tc;
        view.notes = notes;
        view.note = note.trimmed().isEmpty() ? (notes.isEmpty() ? QString() : notes.first()) : note;
        // Shares ownership, so a viewer that keeps the view can use the pages after this function
        // has returned.
        view.pages = pages;
        viewerSlot()(view);
        return 0;
    } catch (const AppError &e) {
        show(Outcome::refused(e.message()));
        return 0;
    }
}

int showCrystalBill(const OutcomeShower &show, const QString &billNo, const QString &tc, bool preview,
                    const QString &note, bool printAll)
{
    return showBillPage(show, BillPageKind::W, billNo, tc, preview, note, printAll);
}

int showCrystalBillA5(const OutcomeShower &show, const QString &billNo, const QString &tc, bool preview,
                      const QString &note, bool printAll)
{
    return showBillPage(show, BillPageKind::A5, billNo, tc, preview, note, printAll);
}

// Builds the bill afresh for each copy, so warnings of the build are shown each time. Preview is
// off, so a 0 from showBillPage means that the copy failed. Two notes with a blank one between
// them make two jobs.
int printBillCopies(const OutcomeShower &show, BillPageKind kind, const QString &billNo, const QString &tc,
                    const QStringList &notes)
{
    int jobs = 0;
    for (const QString &note : notes) {
        if (note.trimmed().isEmpty()) continue;
        // A copy that printed nothing has said why; the next would only say it again.
        if (showBillPage(show, kind, billNo, tc, false, note) == 0) break;
        ++jobs;
    }
    return jobs;
}

// The division is between whole numbers and drops part pixels: 100 twips become 6 pixels.
QByteArray billPagesHtml(const PageModel &pages)
{
    // Twips to CSS pixels: 1440 twips are 96 pixels.
    const auto px = [](int twips) { return QString::number(twips / 15); };
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Bill</title></head>"
                       "<body style=\"font-family:Arial\">\n");
    for (const Page &page : pages.pages) {
        // The relative position makes the labels count from the corner of their own page. A page
        // without a size of its own takes the model's.
        html += QStringLiteral(
                    "<div style=\"position:relative;width:%1px;height:%2px;page-break-after:always\">\n")
                    .arg(px(page.width > 0 ? page.width : pages.pageWidth),
                         px(page.height > 0 ? page.height : pages.pageHeight));
        for (const PageLabel &l : page.labels) {
            if (!l.visible || l.text.isEmpty()) continue;
            const char *align = l.align == PageLabel::Right    ? "right"
                                : l.align == PageLabel::Centre ? "center"
                                                               : "left";
            // All values go in through a single arg call, so a label text holding "%1" is not
            // taken for a placeholder. The text is escaped, so "<" or "&" in a name cannot break
            // the markup.
            html +=
                QStringLiteral(
                    "<div style=\"position:absolute;left:%1px;top:%2px;width:%3px;text-align:%4;"
                    "font-size:%5pt;font-weight:%6;white-space:nowrap;overflow:hidden\">%7</div>\n")
                    .arg(px(l.left), px(l.top), px(l.width), QLatin1String(align),
                         QString::number(l.fontSize > 0 ? l.fontSize : 10),
                         l.bold ? QStringLiteral("bold") : QStringLiteral("normal"), l.text.toHtmlEscaped());
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

// The content is the same for both formats; only the file name differs. The name is fixed per
// format and does not depend on the bill.
QString exportBillPages(const PageModel &pages, bool asWord)
{
    const QString path =
        QDir(appFolder()).filePath(asWord ? QStringLiteral("Bill.doc") : QStringLiteral("Bill.html"));
    // Thrown to the caller, unlike in showBillPage, which shows its errors itself.
    if (const FileMade made = writePrivateFile(path, billPagesHtml(pages)); !made)
        throw AppError(ErrGeneral, QStringLiteral("The bill could not be saved to ") + path +
                                       QStringLiteral(": ") + made.why);
    return path;
}

// Kind and `show` are captured by value, so the opener can outlive the caller's variables. The
// number of jobs is dropped.
std::function<void(const QString &, const QString &, bool)> billPageOpener(BillPageKind kind,
                                                                           const OutcomeShower &show)
{
    return [kind, show](const QString &billNo, const QString &tc, bool preview) {
        showBillPage(show, kind, billNo, tc, preview);
    };
}

} // namespace drav
