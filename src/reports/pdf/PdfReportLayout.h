#pragma once

#include "reports/pdf/PdfWriter.h"

#include <QList>
#include <QString>
#include <optional>

namespace drav {

// One cell of a PDF report row. Positions and widths are centimetres from the left margin; the text is
// drawn in Arial (bold or regular) at fontSize points.
struct PdfCell {
    QString text;
    double left = 0;
    double width = 0;
    int fontSize = 9;
    bool bold = false;
    int align = 0;         // 1 right, 2 centred in the cell, anything else left
    bool wrap = false;     // cut into pieces of lengthInChars characters, one line each
    int lengthInChars = 0; // characters per line of a wrapped cell
};
using PdfRow = QList<PdfCell>;

// A horizontal rule from one x to another, centimetres from the left margin.
struct PdfRule {
    double left = 0;
    double right = 0;
};

// The paper of a PDF report, chosen by its real right edge (left margin included).
enum class PdfReportPaper { Portrait = 0, Landscape = 1, Custom = 2 };

// Lays rows of cells out on the pages of one PDF file, working in centimetres with y measured upwards:
// every page begins with its number, the firm rows, the heading rows, a rule, the caption rows, a rule and
// the current group and sub-group headings. A row is never split; a row that would run past the foot of the
// page moves to a new one, and a row that leaves too little room below it ends the page.
class PdfReportLayout {
public:
    static constexpr double kLineHeight = 0.4;
    static constexpr double kRuleHeight = 0.3;
    // The least margin on every edge of the paper, as a printer needs it: 5 mm.
    static constexpr double kLeastEdge = 0.5;

    explicit PdfReportLayout(PdfWriter::Clock clock = {});

    // Set before start.
    double topMargin = 0;
    double leftMargin = 0;
    QList<PdfRow> companyHeader;
    QList<PdfRow> pageHeader;
    QList<PdfRow> captionHeader;
    std::optional<PdfRule> standLine;
    // The current headings, repeated under the heading of every new page once set.
    std::optional<PdfRow> groupHeader;
    std::optional<PdfRow> subGroupHeader;

    // Portrait and landscape have fixed sizes; a custom page is `width` cm wide and 28 cm high.
    void setPaper(PdfReportPaper paper, double width = 0);
    // Opens the file (written, mode 0600, only when finish succeeds), loads the fonts and begins page 1.
    void start(const QString &fileName);
    // Prints one row and moves down; may begin a new page before or after it.
    void printRow(PdfRow &row);
    // A rule on the current line; the next text goes 0.3 cm lower. Never begins a page.
    void drawLine(const PdfRule &rule);
    void printGroupHeader();
    void printSubGroupHeader();
    // Ends the last page and closes the file.
    void finish();

    double currY() const { return m_currY; }
    int pageNo() const { return m_pageNo; }
    double paperWidth() const { return m_paperWidth; }
    double paperHeight() const { return m_paperHeight; }
    // Width of a text in the cell font, in centimetres.
    double textWidth(const QString &text, bool bold, int fontSize) const;

private:
    // The first line of a page: a line below the page's top, and no nearer the paper's edge than the least
    // margin (a landscape or custom page is as high as its paper).
    double firstLine() const;
    void printPageHeader();
    void pageBreak();
    void printHeaderRow(const std::optional<PdfRow> &row);
    int rowLines(const PdfRow &row) const;

    PdfWriter m_pdf;
    PdfReportPaper m_paper = PdfReportPaper::Portrait;
    double m_pageHeight = 28;
    double m_pageWidth = 20;
    double m_paperWidth = 21;
    double m_paperHeight = 29.7;
    double m_currY = 0;
    int m_pageNo = 0;
    bool m_inHeader = false;
    bool m_freshPage = false; // nothing printed under the page's heading yet
};

// The pieces a wrapped cell prints: each line of the text (split at line ends) cut every `width`
// characters regardless of words, the last piece padded to the width; an empty line gives none and a width
// of 0 or less gives the whole line.
QStringList wrapPieces(const QString &text, int width);

} // namespace drav
