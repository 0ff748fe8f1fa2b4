#include "reports/printing/TextLinePrinter.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/format/PrintCodes.h"
#include "core/formula/DynFunc.h"
#include "core/formula/Formula.h"
#include "core/settings/SettingsStore.h"
#include "reports/viewers/PageModel.h"

#include <cmath>

namespace drav {

namespace {

const QString kFormFeed = QString(QChar(12));

int tunLines(const char *code, int def)
{
    const QString value = getTunVal(QString::fromLatin1(code), QString::number(def));
    return int(std::lround(getNumVal(value)));
}

void appendText(QByteArray &out, const QString &text)
{
    // Printer text is single-byte: the control codes pass as they are.
    out.append(text.toLatin1());
}

} // namespace

TextLinePrinter::TextLinePrinter()
{
    m_pageLen = tunLines("synolpp", 72);
    if (m_pageLen <= 0) m_pageLen = 72;
    const PageSettings page = pageSettings();
    m_top = page.top;
    m_left = page.left;
    m_headLines = page.headLines;
    setPageNo(1);
}

TextLinePrinter::~TextLinePrinter() = default;

void TextLinePrinter::setPageNo(int pageNo)
{
    m_pageNo = pageNo;
    changeCollItem(QStringLiteral("pageno"), QString::number(pageNo));
}

void TextLinePrinter::setPageLen(int lines)
{
    // A length of 0 or less would break the page after every line: the settings' length stays.
    if (lines <= 0) return;
    setPrinterPageLen(lines);
    m_pageLen = lines;
}

void TextLinePrinter::setPrintableLines(int lines)
{
    if (lines > 0) m_pageLen = lines;
}

void TextLinePrinter::setPrinterPageLen(int lines)
{
    m_pendingPageLen = true;
    m_printerPageLen = lines;
}

void TextLinePrinter::setSkipPage(bool formFeed, int blankLines)
{
    m_skipPage = formFeed;
    m_skipLines = blankLines;
}

void TextLinePrinter::setExtraLines(const QString &line1, const QString &line2)
{
    m_extraLine1 = line1;
    m_extraLine2 = line2;
}

void TextLinePrinter::setRepHeader(const QStringList &lines, const std::optional<QStringList> &extra)
{
    for (int i = 0; i < 33; ++i)
        m_repLines[size_t(i)] = lines.value(i);
    m_repExtra = extra;
}

void TextLinePrinter::setHeaderLine(int lineNo, const QString &text)
{
    m_repLines[size_t(lineNo >= 1 && lineNo <= 32 ? lineNo - 1 : 32)] = text;
}

void TextLinePrinter::replaceHeaderLine(int lineNo, const QString &text)
{
    if (lineNo >= 1 && lineNo <= 19) m_repLines[size_t(lineNo - 1)] = text;
}

void TextLinePrinter::setCustHeader(const QStringList &lines)
{
    for (int i = 0; i < 25; ++i)
        m_custLines[size_t(i)] = lines.value(i);
    m_customHead = true;
}

void TextLinePrinter::setPageFooter(const PageFooter &footer)
{
    m_hasPageFooter = true;
    m_reportFooterLines = footer.reportFooterLines;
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

void TextLinePrinter::printPageFooter()
{
    for (const QString &line : m_footer)
        if (!line.trimmed().isEmpty()) printLine(line, {.callDyn = true, .insideFooter = true});
}

QString TextLinePrinter::callDynFunc(const QString &text)
{
    DynFunc functions;
    for (const QString &key : m_valueKeys)
        functions.addvarcoll(key, m_values.value(key.toLower()));
    return calcFormula(text, nullptr, functions);
}

void TextLinePrinter::changeCollItem(const QString &name, const QString &value)
{
    const QString key = name.toLower();
    if (!m_values.contains(key)) m_valueKeys.append(name);
    m_values.insert(key, value);
}

bool TextLinePrinter::inRange() const
{
    return m_choice.printAll || (m_choice.pageFrom <= m_pageNo && m_pageNo <= m_choice.pageTo);
}

void TextLinePrinter::printLine(const QString &text, const LineOptions &options)
{
    writeLine(text, options, Source::Line);
}

void TextLinePrinter::writeLine(const QString &pri, const LineOptions &options, Source source)
{
    const bool written = inRange();
    if (pri == kFormFeed) {
        // A page the producer breaks itself: no footer, no header.
        if (written) m_out.append("\f\r\n");
        setPageNo(m_pageNo + 1);
        m_currLine = 1;
        return;
    }
    QString text = pri;
    if (!options.printIfBlank && text.trimmed().isEmpty()) return;
    if (source == Source::Line && (options.callDyn || m_dynamic)) text = callDynFunc(text);
    // The format code is the line's first character, so it is read before the margin goes in front.
    if (options.callFline) text = fmtPrintLine(text);
    if (m_left > 0) text = getSpaces(m_left) + text;
    if (written) {
        if (m_pendingPageLen) {
            m_out.append('\x1B');
            m_out.append('C');
            m_out.append(char(m_printerPageLen));
            m_pendingPageLen = false;
        }
        if (!text.contains(QLatin1String("@#"))) appendText(m_out, text);
        m_out.append("\r\n");
    }
    ++m_currLine;

    // A header as long as the page would start page after page: it runs over the page instead.
    if (m_inHeader) return;
    if (m_hasPageFooter) {
        if (m_currLine > m_pageLen - m_bottomMargin - m_pageFooterLines && m_breakPage &&
            !options.insideFooter)
            newPage(true);
    } else if (m_currLine > m_pageLen - m_bottomMargin && m_breakPage) {
        newPage(false);
    }
}

void TextLinePrinter::newPage(bool withFooter)
{
    if (withFooter) printPageFooter();
    if (inRange()) {
        m_out.append("\f\r\n");
        if (m_choice.confirmPage) msgBox(QStringLiteral("Please insert next Page"));
    }
    setPageNo(m_pageNo + 1);
    m_currLine = 1;
    printHead();
}

void TextLinePrinter::printHeaderPart()
{
    m_currLine = 1;
    printHead();
}

void TextLinePrinter::printHead()
{
    m_inHeader = true;
    for (int i = 0; i < m_top; ++i)
        writeLine(QString(), {}, Source::AsIs);
    if (m_customHead)
        for (const QString &line : m_custLines)
            if (!line.trimmed().isEmpty()) printLine(line, {.callDyn = true, .callFline = true});
    if (m_printHeader) {
        const QString so(QChar(14));
        writeLine(so + padc(m_headLines[0], 39) + so, {}, Source::AsIs);
        writeLine(padc(m_headLines[1], 75) + QLatin1Char(' ') + QString::number(m_pageNo), {}, Source::AsIs);
        for (size_t i = 2; i < 4; ++i)
            if (!m_headLines[i].trimmed().isEmpty()) writeLine(padc(m_headLines[i], 78), {}, Source::AsIs);
    }
    QStringList block;
    for (const QString &line : m_repLines)
        if (!line.trimmed().isEmpty()) block << line;
    if (m_repExtra)
        for (const QString &line : *m_repExtra)
            if (!line.trimmed().isEmpty()) block << line;
    if (!block.isEmpty()) {
        writeLine(QString(), {}, Source::AsIs);
        for (const QString &line : block)
            printLine(line, {.callDyn = true});
    }
    if (!m_extraLine1.trimmed().isEmpty()) writeLine(m_extraLine1, {}, Source::AsIs);
    if (!m_extraLine2.trimmed().isEmpty()) writeLine(m_extraLine2, {}, Source::AsIs);
    m_inHeader = false;
}

bool TextLinePrinter::chooseOutput()
{
    const auto &choose = reportWindows().choosePrint;
    if (!choose) throw AppError(ErrGeneral, QStringLiteral("The printer-ready dialog is not available."));
    PrintChoice proposed;
    proposed.copies = m_copies > 1 ? m_copies : 1;
    proposed.twelveInch = isTunYes(QStringLiteral("sypg12inch"));
    const std::optional<PrintChoice> chosen = choose(proposed);
    if (!chosen) return false;
    m_choice = *chosen;
    if (m_choice.copies >= 1) m_copies = m_choice.copies;
    if (m_choice.twelveInch && !m_pendingPageLen) setPrinterPageLen(72);
    const QString stored = getTunVal(QStringLiteral("sypg12inch"));
    const QString wanted = m_choice.twelveInch ? QStringLiteral("Y") : QStringLiteral("N");
    if (app().conn && stored.trimmed().toUpper() != wanted) setTunVal(QStringLiteral("sypg12inch"), wanted);
    return true;
}

bool TextLinePrinter::openOutput()
{
    if (m_choice.reportWindow) return true;
    if (m_choice.alternateFile || m_choice.output.compare(QLatin1String("lpt1"), Qt::CaseInsensitive) == 0) {
        PrinterBackend *printer = printerBackend();
        if (printer && printer->hasPrinter()) return true;
        if (msgBox(QStringLiteral("NO FILE NAME No printer is installed."), MsgButtons::RetryCancel,
                   MsgIcon::Exclamation) != Answer::Retry)
            m_abandoned = true;
        return false;
    }
    const QString path = reportFilePath(m_choice.output);
    const QString refusal = reportFileRefusal(path);
    auto file = std::make_unique<QFile>(path);
    if (refusal.isEmpty() && file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_file = std::move(file);
        return true;
    }
    const QString why = refusal.isEmpty() ? file->errorString() : refusal;
    if (msgBox(QStringLiteral("NO FILE NAME ") + why, MsgButtons::RetryCancel, MsgIcon::Exclamation) !=
        Answer::Retry)
        m_abandoned = true;
    return false;
}

bool TextLinePrinter::startReport(bool printHead, bool preview)
{
    m_preview = preview;
    m_abandoned = false;
    if (!preview) {
        for (;;) {
            if (!chooseOutput()) {
                m_abandoned = true;
                return false;
            }
            if (openOutput()) break;
            if (m_abandoned) return false;
        }
    }
    m_started = true;
    m_currLine = 1;
    if (printHead) this->printHead();
    return true;
}

void TextLinePrinter::endReport(bool)
{
    if (!m_started) return;
    const int footerLine = m_pageLen - m_bottomMargin - m_pageFooterLines;
    if (m_footerOnLastPage && (m_hasPageFooter || m_reportFooter) && m_currLine < footerLine) {
        // Fill only this page: a break on the way (a header longer than the page) must not loop.
        const int page = m_pageNo;
        while (m_currLine < footerLine && m_pageNo == page)
            printLine(QString());
        printPageFooter();
    }
    if (m_skipPage)
        m_out.append('\f');
    else
        for (int i = 0; i < m_skipLines; ++i)
            printLine(QString());
    m_started = false;
    deliver();
}

void TextLinePrinter::deliver()
{
    const ReportWindows &windows = reportWindows();
    if (m_preview) {
        if (windows.showDraft) windows.showDraft(m_out, false);
        return;
    }
    if (m_choice.reportWindow) {
        if (windows.showPages) windows.showPages(PageModel::fromPrinterText(m_out, m_pageLen));
        return;
    }
    if (m_file) {
        const bool ok = m_file->write(m_out) == m_out.size();
        m_file->close();
        if (!ok)
            msgBox(QStringLiteral("NO FILE NAME ") + m_file->errorString(), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        m_file.reset();
        return;
    }
    if (m_choice.alternateFile)
        printRawText(m_out, m_copies, m_tearOff);
    else
        printRawText(m_out, 1, false);
}

} // namespace drav
