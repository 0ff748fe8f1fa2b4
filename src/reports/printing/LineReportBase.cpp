/*
 * Holds the texts and settings a line report is laid out with; writing lines and breaking pages is
 * left to the derived classes. Header, custom and footer lines are stored with their blanks, which
 * drop out when headerBlock, customLines and footerLines read them. Values stored by
 * changeCollItem feed the templates that callDynFunc evaluates. A printer page length waits as
 * pending until takePageLengthCode fetches its code.
 */
#include "reports/printing/LineReportBase.h"

#include "core/Utility.h"
#include "core/formula/DynFunc.h"
#include "core/settings/TypedSettings.h"
#include "reports/printing/PrinterService.h"

#include <cmath>

namespace drav {

namespace {

template <typename Lines> QStringList nonBlank(const Lines &lines)
{
    QStringList out;
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty()) out << line;
    return out;
}

} // namespace

LineReportBase::LineReportBase(int pageLength, int customLines) : m_custCount(customLines)
{
    m_pageLen = int(std::lround(toNumber(settingText(QStringLiteral("synolpp")))));
    if (m_pageLen <= 0) m_pageLen = pageLength;
    const PageSettings page = pageSettings();
    m_top = page.top;
    m_left = page.left;
    m_headLines = page.headLines;
}

void LineReportBase::setRepHeader(const QStringList &lines, const std::optional<QStringList> &extra)
{
    // Goes through the slots, not the given lines, so a shorter list also clears what an earlier
    // header left behind.
    for (size_t i = 0; i < m_repLines.size(); ++i)
        m_repLines[i] = lines.value(qsizetype(i));
    m_repExtra = extra;
}

void LineReportBase::setHeaderLine(int lineNo, const QString &text)
{
    // A number outside 1 to 32 lands in the last slot, the 33rd.
    m_repLines[size_t(lineNo >= 1 && lineNo <= 32 ? lineNo - 1 : 32)] = text;
}

void LineReportBase::replaceHeaderLine(int lineNo, const QString &text)
{
    if (lineNo >= 1 && lineNo <= 19) m_repLines[size_t(lineNo - 1)] = text;
}

void LineReportBase::setCustHeader(const QStringList &lines)
{
    m_custLines = lines.mid(0, m_custCount);
    // Stays set even for an empty list.
    m_customHead = true;
}

void LineReportBase::setPageFooter(const PageFooter &footer)
{
    m_footer = footer.lines;
    m_reportFooter = footer.isReportFooter;
    const int count = int(nonBlank(m_footer).size());
    m_pageFooterLines = count;
    m_hasPageFooter = count > 0;
    if (footer.isReportFooter) {
        // Only the end of the report prints it: the pages keep their full length.
        m_pageFooterLines = std::max(footer.reportFooterLines, count);
        m_hasPageFooter = false;
    }
}

QStringList LineReportBase::headerBlock() const
{
    QStringList block = nonBlank(m_repLines);
    if (m_repExtra) block << nonBlank(*m_repExtra);
    return block;
}

QStringList LineReportBase::customLines() const
{
    return m_customHead ? nonBlank(m_custLines) : QStringList();
}

QStringList LineReportBase::footerLines() const
{
    return nonBlank(m_footer);
}

QString LineReportBase::callDynFunc(const QString &text)
{
    DynFunc functions;
    // Variables keep the spelling and order of their first storing, while the values are looked up
    // in small letters.
    for (const QString &key : m_valueKeys)
        functions.setVariable(key, m_values.value(key.toLower()));
    return evaluateLayoutText(text, nullptr, functions);
}

void LineReportBase::changeCollItem(const QString &name, const QString &value)
{
    const QString key = name.toLower();
    // The key is listed once, so storing "PageNo" after "pageno" replaces the value and keeps the
    // first name.
    if (!m_values.contains(key)) m_valueKeys.append(name);
    m_values.insert(key, value);
}

void LineReportBase::setPageLen(int lines)
{
    // A length of 0 or less would break the page after every line: the settings' length stays.
    if (lines <= 0) return;
    // Printer and layout must agree on the length; setPrintableLines changes the layout's alone.
    setPrinterPageLen(lines);
    m_pageLen = lines;
}

void LineReportBase::setPrintableLines(int lines)
{
    if (lines > 0) m_pageLen = lines;
}

void LineReportBase::setPrinterPageLen(int lines)
{
    m_pendingPageLen = true;
    m_printerPageLen = lines;
}

QString LineReportBase::takePageLengthCode()
{
    if (!m_pendingPageLen) return {};
    m_pendingPageLen = false;
    // ESC C takes the length as one character: 72 lines are sent as ESC, C, H.
    return QString(QChar(27)) + QLatin1Char('C') + QChar(m_printerPageLen);
}

} // namespace drav
