/*
 * Places report rows, rules and headings on PDF pages, moving m_currY down from the top of the
 * page by decreasing it. The paper and heading rows must be set before start, which opens the
 * file, loads the fonts and prints the first heading; printRow then takes the rows and finish
 * closes the file. printRow starts new pages by itself through pageBreak, which prints the
 * headings again through printRow. m_inHeader stops that from recursing, and m_freshPage stops a
 * tall row from leaving page after page empty.
 */
#include "reports/pdf/PdfReportLayout.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace drav {

namespace {

const QString kFontArial = QStringLiteral("FontArial");
const QString kFontArialBold = QStringLiteral("FontArialBold");

// A row needs this much room below its last line, or the page ends after it.
constexpr double kFootRoom = 3 * PdfReportLayout::kLineHeight;
// The lowest a line may stand: its letters below the line keep the least margin to the paper's foot.
constexpr double kLowestLine = PdfReportLayout::kLeastEdge + PdfReportLayout::kLineHeight / 4;

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode rounds halves to even
}

} // namespace

// Cuts by character count, even inside a word, and pads the last piece: "abcde" at width 2 gives
// "ab", "cd" and "e ". Empty lines are dropped, so empty text gives no piece at all. A width of 0
// or less only splits at line ends.
QStringList wrapPieces(const QString &text, int width)
{
    QStringList pieces;
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : normal.split(QLatin1Char('\n'))) {
        if (line.isEmpty()) continue;
        if (width <= 0) {
            pieces << line;
            continue;
        }
        for (qsizetype at = 0; at < line.size(); at += width)
            pieces << line.mid(at, width).leftJustified(width, QLatin1Char(' '));
    }
    return pieces;
}

PdfReportLayout::PdfReportLayout(PdfWriter::Clock clock) : m_pdf(std::move(clock)) {}

// The width matters for custom paper only. m_pageWidth places the page number and is rounded to
// whole centimetres there, while the paper keeps the exact width.
void PdfReportLayout::setPaper(PdfReportPaper paper, double width)
{
    m_paper = paper;
    switch (paper) {
    case PdfReportPaper::Portrait:
        m_pageHeight = 28;
        m_pageWidth = 20;
        m_paperWidth = 21;
        m_paperHeight = 29.7;
        break;
    case PdfReportPaper::Landscape:
        m_pageHeight = 20;
        m_pageWidth = 28;
        m_paperWidth = 27.5;
        m_paperHeight = 20;
        break;
    case PdfReportPaper::Custom:
        m_pageHeight = 28;
        m_pageWidth = roundHalfEven(width);
        m_paperWidth = width;
        m_paperHeight = 28;
        break;
    }
}

double PdfReportLayout::textWidth(const QString &text, bool bold, int fontSize) const
{
    return m_pdf.textWidth(text, bold ? kFontArialBold : kFontArial, float(fontSize));
}

void PdfReportLayout::start(const QString &fileName)
{
    // Set ahead of the paper size, whose numbers are in centimetres.
    m_pdf.setScaleMode(PdfUnit::Centimetres);
    if (m_paper == PdfReportPaper::Portrait) {
        m_pdf.setPaperSize(PdfPaper::A4);
    } else {
        m_pdf.setPaperHeight(float(m_paperHeight));
        m_pdf.setPaperWidth(float(m_paperWidth));
    }
    // Landscape paper also stays portrait here, because its width and height are already given
    // with the long side across.
    m_pdf.setOrientation(PdfOrientation::Portrait);
    m_currY = firstLine();
    m_pdf.setMargin(0);
    m_pdf.setEncodeAscii85(true);
    m_pdf.initFile(fileName);
    m_pdf.loadFont(kFontArial, QStringLiteral("Arial"), 0);
    m_pdf.loadFont(kFontArialBold, QStringLiteral("Arial"), 1);
    m_pdf.loadFont(QStringLiteral("FontCourierBold"), QStringLiteral("Courier New"), 1);
    m_pdf.loadFont(QStringLiteral("FontCourier"), QStringLiteral("Courier New"), 0);
    m_pdf.loadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
    printPageHeader();
}

double PdfReportLayout::firstLine() const
{
    // Landscape and custom pages are as high as their paper, so kLeastEdge is what keeps the first
    // line off the paper's top.
    return std::min(m_pageHeight, m_paperHeight - kLeastEdge) - kLineHeight;
}

void PdfReportLayout::printPageHeader()
{
    // Rows of the heading never break the page themselves: a heading taller than the page would begin
    // page after page.
    m_inHeader = true;
    m_pdf.beginPage();
    ++m_pageNo;
    // m_currY isn't lowered afterwards, so the page number shares its line with the first heading
    // row.
    m_pdf.drawText(float(m_pageWidth - 3), float(m_currY),
                   QStringLiteral("Page No. ") + QString::number(m_pageNo), kFontArial, 8);
    // printRow trims the stored cells in place; printing them again on the next page changes
    // nothing more.
    for (PdfRow &row : companyHeader)
        printRow(row);
    m_currY -= kRuleHeight;
    for (PdfRow &row : pageHeader)
        printRow(row);
    if (standLine) drawLine(*standLine);
    for (PdfRow &row : captionHeader)
        printRow(row);
    if (standLine) drawLine(*standLine);
    // The current group headings are repeated, so a group that runs over the page end keeps its
    // title.
    printGroupHeader();
    printSubGroupHeader();
    m_inHeader = false;
    m_freshPage = true;
}

void PdfReportLayout::pageBreak()
{
    m_pdf.endPage();
    // Pages after the first begin lower by topMargin; start uses firstLine alone.
    m_currY = firstLine() - topMargin;
    printPageHeader();
}

int PdfReportLayout::rowLines(const PdfRow &row) const
{
    // Even an empty row takes one line. The text is trimmed as in printRow, so both get the same
    // pieces.
    int lines = 1;
    for (const PdfCell &cell : row)
        if (cell.wrap)
            lines = std::max(lines, int(wrapPieces(cell.text.trimmed(), cell.lengthInChars).size()));
    return lines;
}

void PdfReportLayout::printRow(PdfRow &row)
{
    // A row whose lines would run below the foot of the page goes to the next one, unless it is the first
    // thing under the heading (it would not fit any better there).
    const double lowest = m_currY - (rowLines(row) - 1) * kLineHeight;
    // The last line is what counts: in a row of three lines it stands two line heights below
    // m_currY.
    if (!m_inHeader && !m_freshPage && lowest < kLowestLine) pageBreak();
    double rowBottom = m_currY;
    for (PdfCell &cell : row) {
        // Each cell begins again at the top of the row; rowBottom keeps the lowest point any of
        // them reached.
        double y = m_currY;
        const QString &font = cell.bold ? kFontArialBold : kFontArial;
        cell.text = cell.text.trimmed();
        const auto leftEnd = [&](const QString &measured) {
            // For a cell at 5 with width 3 and text 1.2 wide, right alignment starts at 6.8 and
            // centring at 5.9.
            if (cell.align == 1)
                return cell.width + cell.left - textWidth(measured, cell.bold, cell.fontSize);
            if (cell.align == 2)
                return (cell.width - textWidth(measured, cell.bold, cell.fontSize)) / 2 + cell.left;
            return cell.left;
        };
        if (!cell.wrap) {
            m_pdf.drawText(float(leftEnd(cell.text) + leftMargin), float(y), cell.text, font,
                           float(cell.fontSize));
            continue;
        }
        for (const QString &piece : wrapPieces(cell.text, cell.lengthInChars)) {
            // The padding of a right-aligned piece is left out of the measure, or a short last
            // piece would end left of the cell's edge.
            const double x = leftEnd(cell.align == 1 ? piece.trimmed() : piece);
            m_pdf.drawText(float(x + leftMargin), float(y), piece, font, float(cell.fontSize));
            y -= kLineHeight;
            rowBottom = std::min(rowBottom, y);
        }
    }
    // No wrapped piece was printed, so the row still takes one line.
    if (rowBottom == m_currY) rowBottom = m_currY - kLineHeight;
    m_currY = rowBottom;
    if (m_inHeader) return;
    // Cleared before the test below, because a page break there sets it again for the new page.
    m_freshPage = false;
    // Breaks right after the row, so the next page and its headings exist even if no further row
    // comes.
    if (float(m_currY - kFootRoom) <= 0) pageBreak();
}

void PdfReportLayout::drawLine(const PdfRule &rule)
{
    m_pdf.moveTo(float(rule.left + leftMargin), float(m_currY));
    m_pdf.lineTo(float(rule.right + leftMargin), float(m_currY), 1);
    m_currY -= kRuleHeight;
}

void PdfReportLayout::printHeaderRow(const std::optional<PdfRow> &row)
{
    if (!row) return;
    // printRow trims what it prints; the copy leaves the stored heading as it was given. An empty
    // row prints the rule alone, and no row prints nothing.
    PdfRow copy = *row;
    if (!copy.isEmpty()) printRow(copy);
    if (standLine) drawLine(*standLine);
}

void PdfReportLayout::printGroupHeader()
{
    printHeaderRow(groupHeader);
}

void PdfReportLayout::printSubGroupHeader()
{
    printHeaderRow(subGroupHeader);
}

void PdfReportLayout::finish()
{
    // start and every page break leave a page open, so the last one must be ended before the file
    // is closed.
    m_pdf.endPage();
    m_pdf.closeFile();
}

} // namespace drav
