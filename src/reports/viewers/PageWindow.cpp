#include "reports/viewers/PageWindow.h"

#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "core/settings/SettingsStore.h"
#include "reports/printing/PrinterService.h"

#include <cmath>

namespace drav {

namespace {

const QString kFormFeed = QString(QChar(12));

int tunLines(const char *code, const char *def)
{
    return int(std::lround(getNumVal(getTunVal(QString::fromLatin1(code), QString::fromLatin1(def)))));
}

} // namespace

PageWindow::PageWindow() : m_model(std::make_shared<PageModel>())
{
    m_pageLen = tunLines("synolpp", "65");
    if (m_pageLen <= 0) m_pageLen = 65;
    m_top = tunLines("sytop", "1");
    m_left = tunLines("syleft", "0");
    m_headLines = pageSettings().headLines;
    m_model->pages.append(Page{.pageNo = 1, .caption = QStringLiteral("Report"), .lines = {}});
    setPageNo(1);
}

PageWindow::~PageWindow() = default;

void PageWindow::setPageNo(int pageNo)
{
    current().pageNo = pageNo;
    changeCollItem(QStringLiteral("pageno"), QString::number(pageNo));
}

void PageWindow::setPageLen(int lines)
{
    if (lines <= 0) return; // the settings' length stays
    setPrinterPageLen(lines);
    m_pageLen = lines;
}

void PageWindow::setPrintableLines(int lines)
{
    if (lines > 0) m_pageLen = lines;
}

void PageWindow::setPrinterPageLen(int lines)
{
    m_pendingPageLen = true;
    m_printerPageLen = lines;
}

void PageWindow::setReportFontSize(int size)
{
    if (size > 5 && size <= 20) m_fontSize = size;
}

void PageWindow::setRepHeader(const QStringList &lines, const std::optional<QStringList> &extra)
{
    for (int i = 0; i < 33; ++i)
        m_repLines[size_t(i)] = lines.value(i);
    m_repExtra = extra;
}

void PageWindow::setHeaderLine(int lineNo, const QString &text)
{
    m_repLines[size_t(lineNo >= 1 && lineNo <= 32 ? lineNo - 1 : 32)] = text;
}

void PageWindow::replaceHeaderLine(int lineNo, const QString &text)
{
    if (lineNo >= 1 && lineNo <= 19) m_repLines[size_t(lineNo - 1)] = text;
}

void PageWindow::setCustHeader(const QStringList &lines)
{
    for (int i = 0; i < 24; ++i)
        m_custLines[size_t(i)] = lines.value(i);
    m_customHead = true;
}

void PageWindow::setPageFooter(const PageFooter &footer)
{
    m_hasPageFooter = true;
    m_reportFooter = footer.isReportFooter;
    m_footer = footer.lines;
    int count = 0;
    for (const QString &line : m_footer)
        if (!line.trimmed().isEmpty()) ++count;
    m_pageFooterLines = count;
    if (count == 0) m_hasPageFooter = false;
    if (footer.isReportFooter) {
        m_pageFooterLines = std::max(footer.reportFooterLines, count);
        m_hasPageFooter = false;
    }
}

void PageWindow::printPageFooter()
{
    for (const QString &line : m_footer)
        if (!line.trimmed().isEmpty()) drawLine(line, false, 10, false, true, false);
}

QString PageWindow::callDynFunc(const QString &text)
{
    DynFunc functions;
    for (const QString &key : m_valueKeys)
        functions.addvarcoll(key, m_values.value(key.toLower()));
    return calcFormula(text, nullptr, functions);
}

void PageWindow::changeCollItem(const QString &name, const QString &value)
{
    const QString key = name.toLower();
    if (!m_values.contains(key)) m_valueKeys.append(name);
    m_values.insert(key, value);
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
        int nameWidth = m_centreWidth != 0 ? int(std::nearbyint(m_centreWidth * 60.0 / 78.0)) : 60;
        if (m_fontSize > 0) nameWidth = 78;
        drawLine(padc(m_headLines[0], nameWidth), true, 12, false, false, false, true);
        for (size_t i = 1; i < 4; ++i)
            drawLine(padc(m_headLines[i], addressWidth), false, 10, false, false, false);
    }
    if (m_customHead)
        for (const QString &line : m_custLines)
            if (!line.trimmed().isEmpty()) drawLine(line, false, 10, false, true, true);
    QStringList block;
    for (const QString &line : m_repLines)
        if (!line.trimmed().isEmpty()) block << line;
    if (m_repExtra)
        for (const QString &line : *m_repExtra)
            if (!line.trimmed().isEmpty()) block << line;
    if (!block.isEmpty()) {
        drawLine(QString(), false, 10, false, false, false);
        for (const QString &line : block)
            drawLine(line, false, 10, false, true, false);
    }
}

void PageWindow::drawLine(const QString &txt, bool bold, int pointSize, bool underline, bool callDyn,
                          bool callFline, bool mainHeader)
{
    if (!mainHeader && m_fontSize > 0) pointSize = m_fontSize;
    QString text = txt.contains(QLatin1String("@#")) ? QString() : txt;
    text.remove(QStringLiteral("\r\n"));
    if (callDyn || m_dynamic) text = callDynFunc(text);
    if (callFline) text = fmtPrintLine(text);
    if (m_left > 0) text = getSpaces(m_left) + text;
    QString plain = text;
    if (m_pendingPageLen) {
        plain = QString(QChar(27)) + QLatin1Char('C') + QChar(m_printerPageLen) + plain;
        m_pendingPageLen = false;
    }
    m_model->plainLines.append(plain);
    current().lines.append(PageLine{m_currLine, segmentLine(text, pointSize, bold, underline)});
    ++m_currLine;
}

void PageWindow::printLine(const QString &text, const LineOptions &options)
{
    printStyledLine(text, false, 10, false, options.printIfBlank, true);
}

void PageWindow::printStyledLine(const QString &text, bool bold, int pointSize, bool underline,
                                 bool printIfBlank, bool startNextPage)
{
    bool breakNow = text == kFormFeed;
    if (!printIfBlank && text.trimmed().isEmpty()) return;
    if (!breakNow) drawLine(text, bold, pointSize, underline, false, false);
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
    const int next = current().pageNo + 1;
    m_model->pages.append(Page{.pageNo = next, .caption = QStringLiteral("REPORT"), .lines = {}});
    m_currLine = 1;
    setPageNo(next);
    if (startNextPage) startReport(true);
}

void PageWindow::endReport(bool printAtEnd)
{
    const int footerLine = m_pageLen - m_pageFooterLines - m_bottomMargin;
    if (m_footerOnLastPage && (m_hasPageFooter || m_reportFooter) && m_currLine <= footerLine) {
        // Only this page is filled: the continued line breaks one line early, and then the fill stops.
        const int page = current().pageNo;
        while (m_currLine < footerLine && current().pageNo == page)
            printLine(QString());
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
    if (reportWindows().showPages) reportWindows().showPages(m_model);
}

} // namespace drav
