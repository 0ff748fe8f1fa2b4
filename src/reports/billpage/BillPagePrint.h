#pragma once

#include "reports/billpage/PageLayoutBillBuilder.h"
#include "reports/engine/OutcomeShower.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace drav {

class PageModel;

// One print job of laid-out pages on the current printer: done when the printer took it, else what to say
// (nothing when the printer has told the user already). The program prints through Qt's printer, tests
// record.
using BillPagePrinter = std::function<Outcome(const PageModel &pages, const QString &jobName)>;
BillPagePrinter setBillPagePrinter(BillPagePrinter printer);
// One job of the bill's pages through the installed printer; false, after showing why, when it printed
// nothing. With no printer at all it says so and offers the printers again, the PDF output among them; a
// print to the PDF output names its file first.
bool printBillPages(const OutcomeShower &show, const PageModel &pages, const QString &billNo);

// What the preview window of a bill shows and reopens.
struct BillPageView {
    BillPageKind kind = BillPageKind::W;
    QString billNo;
    QString tc;
    QString note;      // the copy note shown; the layout's first when none was given
    QStringList notes; // the layout's copy notes
    std::shared_ptr<PageModel> pages;
};
using BillPageViewer = std::function<void(const BillPageView &view)>;
BillPageViewer setBillPageViewer(BillPageViewer viewer);

// Builds the bill of that kind and prints it at once, or shows it in the preview window; with printAll it is
// printed once per copy note of its layout instead. A bill or column layout that is missing, or any error
// of the build, is handed to `show` and nothing prints; the build's warnings are handed to it before the
// pages print or show. Returns the number of print jobs made.
int showBillPage(const OutcomeShower &show, BillPageKind kind, const QString &billNo, const QString &tc,
                 bool preview, const QString &note = {}, bool printAll = false);
// The full-page bill and the A5 bill.
int showCrystalBill(const OutcomeShower &show, const QString &billNo, const QString &tc, bool preview,
                    const QString &note = {}, bool printAll = false);
int showCrystalBillA5(const OutcomeShower &show, const QString &billNo, const QString &tc, bool preview,
                      const QString &note = {}, bool printAll = false);
// Prints the bill once per non-blank note, on the kind's own page.
int printBillCopies(const OutcomeShower &show, BillPageKind kind, const QString &billNo, const QString &tc,
                    const QStringList &notes);

// The pages as a web page of placed texts (HTML escaped); Word opens the same file as a document.
QByteArray billPagesHtml(const PageModel &pages);
// Saves the pages as "Bill.html" (asWord false) or "Bill.doc" in the application folder and returns the
// path; AppError when the file cannot be written.
QString exportBillPages(const PageModel &pages, bool asWord);

// The opener the bill print dispatch calls for a page-layout bill: (bill number, transaction code, preview).
std::function<void(const QString &, const QString &, bool)> billPageOpener(BillPageKind kind,
                                                                           const OutcomeShower &show);

} // namespace drav
