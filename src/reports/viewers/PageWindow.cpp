/*
 * Turns a line report into the pages of a shared PageModel and keeps, beside the drawn pieces, a
 * plain text copy of each drawn line. Text comes in through printLine or printStyledLine and goes
 * to drawLine, which puts it on the model's last page and moves m_currLine on. printStyledLine
 * then compares m_currLine with the page's limit; once that is passed it closes the page and
 * newPage begins the next. endReport completes the last page and hands the model to the page view.
 */
#include "reports/viewers/PageWindow.h"

#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "reports/printing/PrinterService.h"

#include <cmath>
#include <utility>

namespace drav {

namespace {

const QString kFormFeed = QString(QChar(12));

} // namespace

PageWindow::PageWindow() : LineReportBase(65, 24), m_model(std::make_shared<PageModel>())
{
    // The first page has to exist before setPageNo runs, because current() is the last page of the
    // model.
    m_model->pages.append(Page{.pageNo = 1, .caption = QStringLiteral("Report"), .lines = {}});
    setPageNo(1);
}

PageWindow::~PageWindow() = default;

void PageWindow::setPageNo(int pageNo)
{
    current().pageNo = pageNo;
    changeCollItem(QStringLiteral("pageno"), QString::number(pageNo));
}

void PageWindow::setReportFontSize(int size)
{
    if (size > 5 && size <= 20) m_fontSize = size;
}

void PageWindow::printPageFooter()
{
    // Goes straight to drawLine and not through printLine, so a footer line skips the page limit
    // test and cannot set off another page break.
    for (const QString &line : footerLines())
        drawLine(line, false, 10, false, true, false);
}

QString PageWindow::caption() const
{
    const QString title = m_repLines[0].trimmed();
    const QString number = QString::number(current().pageNo);
    return title.isEmpty() ? QStringLiteral("Report..........  Pageno (") + number + QLatin1Char(')')
                           : QStringLiteral("Report for ") + title + QStringLiteral(" Pageno (") + number +
                                 QLatin1Char(')');
}

bool PageWindow::startReport(bool printHead, bool)
{
    current().caption = caption();
    if (printHead) this->printHead();
    return true;
}

void PageWindow::printHeaderPart()
{
    current().caption = caption();
    printHead();
}

void PageWindow::printHead()
{
    for (int i = 0; i < m_top; ++i)
        drawLine(QString(), false, 10, false, false, false);
    if (m_printHeader) {
        const int addressWidth = m_centreWidth != 0 ? m_centreWidth : 78;
        // With m_centreWidth 104 the address lines are centred in 104 characters and the name in
        // 104 * 60 / 78 = 80. A report font size sets the name's width back to 78.
        int nameWidth = m_centreWidth != 0 ? int(std::nearbyint(m_centreWidth * 60.0 / 78.0)) : 60;
        if (m_fontSize > 0) nameWidth = 78;
        drawLine(alignCentre(m_headLines[0], nameWidth), true, 12, false, false, false, true);
        for (size_t i = 1; i < 4; ++i)
            drawLine(alignCentre(m_headLines[i], addressWidth), false, 10, false, false, false);
    }
    for (const QString &line : customLines())
        drawLine(line, false, 10, false, true, true);
    const QStringList block = headerBlock();
    if (!block.isEmpty()) {
        drawLine(QString(), false, 10, false, false, false);
        for (const QString &line : block)
            drawLine(line, false, 10, false, true, false);
    }
}

void PageWindow::drawLine(const QString &txt, bool bold, int pointSize, bool underline, bool callDyn,
                          bool callFline, bool mainHeader, bool literal)
{
    if (!mainHeader && m_fontSize > 0) pointSize = m_fontSize;
    QString text = !literal && txt.contains(QLatin1String("@#")) ? QString() : txt;
    text.remove(QStringLiteral("\r\n"));
    if (!literal && (callDyn || m_dynamic)) text = callDynFunc(text);
    if (callFline) text = fmtPrintLine(text);
    // The margin goes on after the templates and the formatting, so neither sees it, and both the
    // plain text and the drawn pieces carry it. The page length code goes into the plain text
    // alone.
    if (m_left > 0) text = getSpaces(m_left) + text;
    m_model->plainLines.append(takePageLengthCode() + text);
    current().lines.append(PageLine{m_currLine, segmentLine(text, pointSize, bold, underline)});
    ++m_currLine;
}

void PageWindow::printLine(const QString &text, const LineOptions &options)
{
    m_literalNext = options.literal;
    printStyledLine(text, false, 10, false, options.printIfBlank, true);
}

void PageWindow::printStyledLine(const QString &text, bool bold, int pointSize, bool underline,
                                 bool printIfBlank, bool startNextPage)
{
    bool breakNow = text == kFormFeed;
    // Taken and cleared before any return, so a skipped blank line cannot leave the flag set for
    // the line after it.
    const bool literal = std::exchange(m_literalNext, false);
    if (!printIfBlank && text.trimmed().isEmpty()) return;
    if (!breakNow) drawLine(text, bold, pointSize, underline, false, false, false, literal);
    const int limit =
        m_pageLen - m_bottomMargin - (m_continued ? 1 : 0) - (m_hasPageFooter ? m_pageFooterLines : 0);
    if (m_currLine > limit) {
        if (m_continued)
            drawLine(QStringLiteral("                Continued to Next Page.... "), true, 7, false, false,
                     false);
        if (m_hasPageFooter) printPageFooter();
        breakNow = true;
    }
    if (breakNow) newPage(startNextPage);
}

void PageWindow::newPage(bool startNextPage)
{
    m_model->plainLines.append(kFormFeed);
    // Read before the append, after which current() is the new page.
    const int next = current().pageNo + 1;
    m_model->pages.append(Page{.pageNo = next, .caption = QStringLiteral("REPORT"), .lines = {}});
    m_currLine = 1;
    setPageNo(next);
    if (startNextPage) startReport(true);
}

void PageWindow::endReport(bool printAtEnd)
{
    const int footerLine = lastFooterLine();
    if (wantsLastPageFooter() && m_currLine <= footerLine) {
        // Only this page is filled: the continued line breaks one line early, and then the fill stops.
        const int page = current().pageNo;
        while (m_currLine < footerLine && current().pageNo == page)
            printLine(QString());
        // If the fill ran into a page break, that break has dealt with the footer and the new page
        // gets none here.
        if (current().pageNo == page) printPageFooter();
    }
    if (printAtEnd) {
        m_model->printAtOnce = true;
    } else if (m_skipPage) {
        m_model->plainLines.append(kFormFeed);
    } else {
        m_model->plainLines.append(QString());
        m_model->plainLines.append(QString());
    }
    // A line wider than the sheet is drawn narrower, never cut at its right edge.
    m_model->fitLinesToWidth();
    if (reportWindows().showPages) reportWindows().showPages(m_model);
}

} // namespace drav
