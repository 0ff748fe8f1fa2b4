#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

namespace drav {

// One piece of a drawn line: text in one weight and size. The pieces of a line follow each other from the
// left edge without a gap.
struct PageSegment {
    QString text;
    bool bold = false;
    int pointSize = 10;
    bool underline = false;
    // Twips from one character to the next as the printer spaces them (1440 over the characters to the inch,
    // twice that in wide print); 0: the Courier spacing of the size, 12 twips a point.
    int pitch = 0;
};
// Twips from one character of the piece to the next, before the page's line scale.
int charAdvance(const PageSegment &segment);

// One drawn line of a page: its line number on the page's grid and its pieces.
struct PageLine {
    int lineNo = 1;
    QList<PageSegment> segments;
};

// A text placed on a page at its own place, in twips: one caption, one row of a wrapped cell, one piece of a
// heading line. Text fits the width: a longer text is cut at the label's right edge.
struct PageLabel {
    enum Align { Left = 0, Right = 1, Centre = 2 };
    QString name; // "Lab" and "Lab1" for the page number and its caption; empty for the rest
    QString text;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int align = Left;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool visible = true;
    bool border = false;      // a single frame, set by a double click
    bool shaded = false;      // light-grey background behind the text
    QString fontName;         // empty: the page's font
    int fontSize = 0;         // 0: the page's size
    quint32 color = 0x000000; // 0xRRGGBB
    bool editableBox = false; // a text box of the text-box viewer
};

// A straight rule between two points, in twips.
struct PageRule {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    quint32 color = 0xC8C8C8;
};

// A filled box behind texts (highlight or shaded row), in twips.
struct PageBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    quint32 fill = 0xE0E0E0;
};

// A picture placed on a page, in twips: the bytes of its image file, decoded where it is drawn.
struct PagePicture {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QByteArray data;
};

struct Page {
    int pageNo = 1;
    QString caption; // the window caption while the page is shown
    QList<PageLine> lines;
    // Placed objects of a column report page; a line report's page has none.
    QList<PageLabel> labels;
    QList<PageRule> rules;
    QList<PageBox> boxes;
    QList<PagePicture> pictures;
    int width = 0;  // twips; 0: the model's page size
    int height = 0; // twips
    QString fontName;
    int fontSize = 0;
    // The lines' characters are drawn this much narrower than their pitch, so that the report's longest
    // line ends inside the printable width.
    double lineScale = 1.0;
};

// Where a line ends, in twips from the page's left edge, at the page's line scale; trailing blanks print
// nothing and are not counted.
int lineRight(const PageLine &line, double lineScale);
// What a page draws on, in twips: its lines, labels, rules, boxes and pictures; empty for a blank page.
QRect contentBox(const Page &page);

// The pages of a line report as the page window shows, prints and exports them, with the report's plain
// text for draft printing (printer codes kept, one form-feed text at every page break).
class PageModel {
public:
    // Places of the line grid, in twips (1440 to the inch).
    static constexpr int kLinePitch = 240;
    static constexpr int kTopOffset = 100;
    static constexpr int kLeftEdge = 600;
    // A text printer's line: 8 inches, 80 characters at 10 to the inch.
    static constexpr int kPrinterLine = 11520;
    // How far a line's letters reach outside its grid place, counted wherever a line's room is measured:
    // below it the descenders of the Courier drawn at the line's height, a quarter of a line; above it the
    // font's ascent where it is taller than the line, an eighth.
    static constexpr int kLineDescent = kLinePitch / 4;
    static constexpr int kLineAscentOver = kLinePitch / 8;
    static int lineTop(int lineNo) { return lineNo * kLinePitch + kTopOffset; }
    // A line of a page ends no nearer the right edge than the left edge starts from the left.
    int printableRight() const { return pageWidth - kLeftEdge; }

    QList<Page> pages;
    QStringList plainLines;
    int pageWidth = 11520;  // twips
    int pageHeight = 15840; // twips
    int copies = 1;
    bool tearOff = false; // the draft preview ejects one more sheet after printing
    bool printAtOnce = false;

    // The plain text as the text printer receives it: every line followed by CR LF.
    QByteArray plainText() const;

    // The pages of a finished text report as the printer prints it: form-feed lines end pages, each line is
    // cut into pieces by its printer codes, which keep their effect on the lines after them as on the
    // printer (pitch, condensed, wide, bold, underline); the lines then fit the printable width.
    static std::shared_ptr<PageModel> fromPrinterText(const QByteArray &text, int pageLength);

    // Narrows the lines of every page alike where the longest would run past the printable width.
    void fitLinesToWidth();
};

// The text without the printer codes of bold, wide, condensed, emphasized, elite, underline and large print.
QString removePrinterCodes(const QString &text);

// Cuts a line into pieces at its bold and wide codes (a line with neither, or a bold one, is one piece);
// condensed print makes the first piece small, wide print large.
QList<PageSegment> segmentLine(const QString &text, int pointSize, bool bold, bool underline);

} // namespace drav
