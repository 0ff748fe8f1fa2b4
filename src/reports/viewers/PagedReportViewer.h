#pragma once

#include "core/Outcome.h"
#include "reports/viewers/PagedReport.h"

#include <functional>
#include <memory>

namespace drav {

// The paged viewer of a column report: the page shown among the pages laid out so far, and what the user
// does on them. Pages are laid out one at a time as Next reaches past the last one; the walks (print all,
// search, fonts, width factor) lay out every page still to come, the page of the remaining footer lines
// included.
class PagedReportViewer {
public:
    // With `textBoxFirst` the first page is laid out as text boxes (the text-box viewer).
    PagedReportViewer(const ReportRequest &request, LabelColl totals, const ReportStyle &style,
                      bool textBoxFirst = false);

    PagedReport &report() { return m_report; }
    const PagedReport &report() const { return m_report; }
    int current() const { return m_current; }
    const Page &currentPage() const { return m_report.pages().at(m_current); }
    Page &currentPage() { return m_report.pages()[m_current]; }

    // The next page, laid out when it does not exist yet; done when the viewer moved, refused with "This is
    // the last page" at the report's end.
    [[nodiscard]] Outcome next();
    // The page before; refused with "This is the first page" on the first.
    [[nodiscard]] Outcome back();
    void layoutAll() { m_report.layoutAll(); }

    // Prints the page shown on the viewer printer in the report's orientation and paper size. False when
    // nothing was printed (no printer, or a failure answered No); the printing's messages and its retry
    // question go through the forms' tellPrinting and askPrinting.
    bool printPage() { return printPageAt(m_current); }
    bool printPageAt(int index);
    // Prints every page from the first, laying out the rest, then closes the report.
    void printAll();

    // Marks every text holding the search text (ignoring case) on every page, red (a text box purple); an
    // empty text does nothing.
    void search(const QString &text);
    // Gives every text of every page the font (name and size); an empty name changes nothing.
    void setFont(const QString &name, int size);
    // Widens every text of every page by new / old factor; a factor of 0 or less keeps the old one.
    void setWidthFactor(double factor);
    // Click and double click on a text.
    void markLabel(int labelIndex);
    void frameLabel(int labelIndex);

    // Ends the report: its work table (this connection's own TEMP table whose name begins with "XT") is
    // dropped. Runs once.
    void close();
    bool closed() const { return m_closed; }

    // The rows again from the first, with fresh totals, for a hand-over to another output.
    ReportRequest handOverRequest();

private:
    void walkAll();

    PagedReport m_report;
    int m_current = 0;
    bool m_closed = false;
};

// What opens the viewer's window; the forms install it. Without one the report is only laid out.
using PagedViewerWindow = std::function<void(std::shared_ptr<PagedReportViewer>)>;
PagedViewerWindow setPagedViewerWindow(PagedViewerWindow window);

// The viewer entry of sendReport: the report laid out (wholly when the request asks to calculate on
// preview) and shown, or, with print after show, every page printed and the report closed.
void showTestReport(ReportRequest &request, LabelColl &totals, bool printAfterShow);
// The text-box viewer: the same window over a report whose first page is made of text boxes.
void showTextBoxReport(ReportRequest &request, LabelColl &totals);

} // namespace drav
