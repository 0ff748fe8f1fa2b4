/*
 * Turns a bill's lines into pages of text: a line is rendered, given the left margin and appended
 * to a list, and a count of used lines decides when the page ends. A full page gets its foot, a
 * form feed entry and the next head, which go through printLine again, so m_inHeader and
 * insideFooter hold back a nested page break. Callers set head, foot and margins, call start(),
 * print their lines and take the list with finish().
 */
#include "reports/bills/BillTextPager.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "core/formula/DynFunc.h"
#include "core/settings/TypedSettings.h"
#include "reports/printing/PrinterService.h"

#include <cmath>

namespace drav {

namespace {

const QString kFormFeed = QString(QChar(12));

} // namespace

bool BillLine::blank() const
{
    if (kept) return false;
    // A running total counts as content although its text is empty.
    for (const BillSeg &s : segs)
        if (s.runTotalWidth >= 0 || !s.text.trimmed().isEmpty()) return false;
    return true;
}

QByteArray RenderedBill::bytes() const
{
    QByteArray out;
    out.reserve(qsizetype(lines.size()) * 90);
    for (const QString &line : lines) {
        out.append(line.toLatin1());
        out.append("\r\n");
    }
    if (formFeedAtEnd) {
        out.append('\f');
    } else {
        for (int i = 0; i < tailBlankLines; ++i)
            out.append("\r\n");
    }
    return out;
}

BillTextPager::BillTextPager()
{
    const int len = int(std::lround(toNumber(settingText(QStringLiteral("synolpp")))));
    m_pageLen = len > 0 ? len : 72;
    m_top = int(std::lround(toNumber(settingText(QStringLiteral("sytop")))));
    m_left = int(std::lround(toNumber(settingText(QStringLiteral("syleft")))));
}

void BillTextPager::setPageLen(int lines)
{
    // A length of 0 or less would break the page after every line: the printer's own length stays.
    if (lines <= 0) return;
    m_pageLen = lines;
    m_pendingLen = true;
}

void BillTextPager::setFoot(const QList<BillLine> &lines)
{
    m_foot.clear();
    for (const BillLine &l : lines)
        if (!l.blank()) m_foot.append(l);
}

QString BillTextPager::render(const BillLine &line) const
{
    if (line.kept) return {};
    QString out;
    DynFunc functions;
    bool haveValues = false;
    for (const BillSeg &s : line.segs) {
        if (s.runTotalWidth >= 0) {
            out += fmtAmount(toNumber(m_runTotal), {.showZero = true, .width = s.runTotalWidth});
            continue;
        }
        if (!s.isTemplate) {
            out += s.text;
            continue;
        }
        // The layout's own marker keeps the line's place and prints nothing.
        if (s.text.contains(QLatin1String("@#"))) return {};
        if (!haveValues) {
            functions.setVariable(QStringLiteral("pageno"), QString::number(m_pageNo));
            functions.setVariable(QStringLiteral("runtot"), m_runTotal);
            haveValues = true;
        }
        out += evaluateLayoutText(s.text, nullptr, functions);
    }
    return out;
}

void BillTextPager::write(const QString &text)
{
    QString line = m_left > 0 ? getSpaces(m_left) + text : text;
    if (m_pendingLen) {
        // ESC C n sets the printer's page length in lines. It goes out once, in front of the next
        // line written, margin included.
        line.prepend(QString(QChar(27)) + QLatin1Char('C') + QChar(m_pageLen));
        m_pendingLen = false;
    }
    m_out.append(line);
}

void BillTextPager::printHead()
{
    // Without this flag a head longer than the page would break the page and print itself again
    // without end.
    m_inHeader = true;
    for (int i = 0; i < m_top; ++i)
        printLine(BillLine{});
    bool first = true;
    for (const BillLine &l : m_head) {
        if (l.blank()) continue;
        // The blank line above the head is printed only when some head line has content.
        if (first) printLine(BillLine{});
        first = false;
        printLine(l);
    }
    m_inHeader = false;
}

void BillTextPager::start()
{
    m_currLine = 1;
    printHead();
}

void BillTextPager::printLine(const BillLine &line, bool insideFooter)
{
    write(render(line));
    ++m_currLine;
    if (m_inHeader || !m_breakPage) return;
    const int foot = int(m_foot.size());
    if (foot > 0) {
        if (m_currLine > m_pageLen - m_bottom - foot && !insideFooter) newPage(true);
    } else if (m_currLine > m_pageLen - m_bottom) {
        newPage(false);
    }
}

void BillTextPager::printFooter()
{
    for (const BillLine &l : m_foot)
        printLine(l, true);
}

void BillTextPager::newPage(bool withFooter)
{
    if (withFooter) printFooter();
    m_out.append(kFormFeed);
    // Raised before printHead, so that "pageno" in the new head is the new page's number.
    ++m_pageNo;
    m_currLine = 1;
    printHead();
}

RenderedBill BillTextPager::finish(bool formFeed, int tailBlankLines)
{
    RenderedBill r;
    r.lines = m_out;
    r.pageLength = m_pageLen;
    r.pages = m_pageNo;
    r.formFeedAtEnd = formFeed;
    r.tailBlankLines = tailBlankLines;
    return r;
}

} // namespace drav
