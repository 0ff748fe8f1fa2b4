/*
 * Steps through, prints, searches and restyles a paged report, and hands it to whatever window has
 * been registered. Pages are laid out lazily: moving forward or printing asks the report for one
 * more page only when the laid-out ones run out, while searching and restyling first lay out the
 * rest. The current page index is kept here, the pages and rows in the report. Closing drops the
 * report's temporary table, at most once, so it comes after the last use of the rows.
 */
#include "reports/viewers/PagedReportViewer.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/SchemaTypes.h"
#include "core/db/TableBuilder.h"
#include "core/wiring/Doors.h"
#include "reports/printing/PrinterService.h"
#include "reports/viewers/ViewerPrinter.h"

#include <cmath>

namespace drav {

namespace {

// A function-local static is built on first use, so the hook can be set or read from another
// file's static initialisation. It stays empty until a window is set.
PagedViewerWindow &windowHook()
{
    static PagedViewerWindow w;
    return w;
}

QString noPrinterText()
{
    // The viewer prints page by page to a system printer: the PDF output is not offered here.
    return QStringLiteral("No printer is added. ") + addPrinterHint(PdfOutput::NotOffered);
}

} // namespace

PagedViewerWindow setPagedViewerWindow(PagedViewerWindow window)
{
    PagedViewerWindow previous = std::move(windowHook());
    windowHook() = std::move(window);
    return previous;
}

// The lambda reads the hook each time it is called, so a window set later still counts.
[[maybe_unused]] const bool kPagedViewerWindowDoor =
    declareDoor("PagedViewerWindow", [] { return bool(windowHook()); });

PagedReportViewer::PagedReportViewer(const ReportRequest &request, LabelColl totals, const ReportStyle &style,
                                     bool textBoxFirst)
    : m_report(request, std::move(totals), style)
{
    // The mode must be set before layoutNextPage, which lays out the first page.
    m_report.setTextBoxFirstPage(textBoxFirst);
    m_report.layoutNextPage();
    if (request.calculateOnPreview) m_report.layoutAll();
    if (m_report.pages().isEmpty()) m_report.pages().append(Page{}); // a report without columns: a blank page
}

Outcome PagedReportViewer::next()
{
    // With 3 pages laid out, index 1 moves to 2 without layout; at index 2 the test is 3 < 3, so a
    // new page is needed.
    if (m_current + 1 < m_report.pages().size()) {
        ++m_current;
        return Outcome{.done = true};
    }
    if (m_report.complete()) return Outcome::refused(QStringLiteral("This is the last page"));
    if (!m_report.layoutNextPage()) return {};
    m_current = int(m_report.pages().size()) - 1;
    return Outcome{.done = true};
}

Outcome PagedReportViewer::back()
{
    if (m_current > 0) {
        --m_current;
        return Outcome{.done = true};
    }
    return Outcome::refused(QStringLiteral("This is the first page"));
}

void PagedReportViewer::walkAll()
{
    const qsizetype before = m_report.pages().size();
    m_report.layoutAll();
    // A walk that made pages leaves the last one on screen.
    if (m_report.pages().size() > before) m_current = int(m_report.pages().size()) - 1;
}

// The index must name a page already laid out. Returns false when there is no printer or the user
// gives up retrying.
bool PagedReportViewer::printPageAt(int index)
{
    ViewerPrinter *printer = viewerPrinter();
    if (!printer || !printer->present()) {
        tellPrinting(Outcome::refused(noPrinterText()));
        return false;
    }
    Page &page = m_report.pages()[index];
    // Printing clears the search and click marks.
    for (PageLabel &l : page.labels)
        if (!l.text.isEmpty()) l.color = 0x000000;
    const ReportRequest &q = m_report.request();
    PrinterSetupScope scope(printer, q.printerOrientation, q.printerPaperSize);
    for (;;) {
        if (printer->printPage(page)) return true;
        if (askPrinting({QStringLiteral("retryprint"),
                         QStringLiteral(" Error in communicating with Printer. Do you want to retry ")}) !=
            Answer::Yes)
            return false;
    }
}

void PagedReportViewer::printAll()
{
    ViewerPrinter *printer = viewerPrinter();
    if (!printer || !printer->present()) {
        tellPrinting(Outcome::refused(noPrinterText()));
        return;
    }
    for (int i = 0;; ++i) {
        // With 2 pages laid out, indexes 0 and 1 print directly; index 2 triggers layout, and the
        // loop ends once that yields no page.
        if (i >= m_report.pages().size() && !m_report.layoutNextPage()) break;
        m_current = i;
        printPageAt(i); // a page abandoned with No is skipped
    }
    close();
}

void PagedReportViewer::search(const QString &text)
{
    if (text.isEmpty()) return; // nothing asked: nothing marked, no page made
    walkAll();
    const QString wanted = text.toUpper();
    for (Page &page : m_report.pages())
        for (PageLabel &l : page.labels)
            if (l.text.toUpper().contains(wanted)) l.color = l.editableBox ? 0x640064 : 0xFF0000;
}

void PagedReportViewer::setFont(const QString &name, int size)
{
    if (name.trimmed().isEmpty()) return;
    // The font is written to the labels, not to the report, so every page must exist before the
    // loop.
    walkAll();
    for (Page &page : m_report.pages())
        for (PageLabel &l : page.labels) {
            l.fontName = name;
            l.fontSize = size;
        }
}

// The factor is a new multiplier in twips per character, not a ratio: going from 110 to 132 turns
// a width of 1000 into 1200. Zero or less keeps the old one.
void PagedReportViewer::setWidthFactor(double factor)
{
    const int old = m_report.widthMultiplier();
    const double wanted = factor > 0 ? factor : old;
    walkAll();
    for (Page &page : m_report.pages())
        for (PageLabel &l : page.labels)
            l.width = int(std::nearbyint(l.width * wanted / old));
    // Stored last, so the remaining pages are laid out with the old multiplier before scaling, and
    // the next call scales from the new one.
    m_report.setWdthmul(int(std::nearbyint(wanted)));
}

void PagedReportViewer::markLabel(int labelIndex)
{
    Page &page = currentPage();
    if (labelIndex >= 0 && labelIndex < page.labels.size()) page.labels[labelIndex].color = 0x0000FF;
}

void PagedReportViewer::frameLabel(int labelIndex)
{
    Page &page = currentPage();
    if (labelIndex >= 0 && labelIndex < page.labels.size()) page.labels[labelIndex].border = true;
}

void PagedReportViewer::close()
{
    if (m_closed) return;
    // Set before the drop, so a failed drop is not tried again.
    m_closed = true;
    const QString table = m_report.request().delTabName.trimmed();
    if (table.isEmpty() || !table.left(2).toUpper().startsWith(QLatin1String("XT"))) return;
    // Only a plain name of this connection's own TEMP table is dropped: never a table others share.
    if (!isPlainIdentifier(table) || !app().conn) return;
    Connection &conn = mainConn();
    if (tempTableColumns(conn, table).isEmpty()) return;
    try {
        // A table name cannot be bound as a parameter, so it is joined into the statement; this
        // relies on the identifier check above.
        execQuery(QStringLiteral("DROP TABLE ") + table, {}, &conn);
    } catch (const std::exception &) {
        // execQuery has shown the failure; the report is closed all the same.
    }
}

// The returned request points at the report's own recordset, so this viewer must outlive its use.
ReportRequest PagedReportViewer::handOverRequest()
{
    ReportRequest q = m_report.request();
    q.rs = &m_report.rows();
    q.rs->moveFirst();
    q.delTabName.clear(); // the viewer drops its table itself
    q.closeRs = true;
    q.pageNo = 1;
    q.hideRunDate = false;
    return q;
}

void showTestReport(ReportRequest &request, LabelColl &totals, bool printAfterShow)
{
    auto viewer = std::make_shared<PagedReportViewer>(request, totals, loadReportStyle());
    if (printAfterShow) {
        viewer->printAll();
        return;
    }
    // The window receives a shared pointer and can keep the viewer alive; with no window, closing
    // at once drops the temporary table.
    if (windowHook())
        windowHook()(viewer);
    else
        viewer->close();
}

void showTextBoxReport(ReportRequest &request, LabelColl &totals)
{
    auto viewer = std::make_shared<PagedReportViewer>(request, totals, loadReportStyle(), true);
    if (windowHook())
        windowHook()(viewer);
    else
        viewer->close();
}

} // namespace drav
