/*
 * Turns report text with printer control codes into pages of lines cut into pieces of one look,
 * and measures the result. fromPrinterText reads a whole report, passing a PrinterState from line
 * to line, and ends by choosing one scale that fits the widest line on the sheet. segmentLine cuts
 * a single line on its own and takes the weight from the code that ends a piece. Both kinds of
 * piece get their character width from charAdvance, which lineRight adds up for contentBox and
 * fitLinesToWidth. Positions and widths are in twips.
 */
#include "reports/printing/PageModel.h"

#include "reports/printing/PrinterService.h"

#include <array>
#include <cmath>

namespace drav {

namespace {

const QChar kEsc(27);
const QChar kSo(14);  // wide on
const QChar kDc4(20); // wide off
const QChar kSi(15);  // condensed on

QString codes(std::initializer_list<int> bytes)
{
    QString s;
    for (int b : bytes)
        s.append(QChar(b));
    return s;
}

const std::array<QString, 15> &removedCodes()
{
    static const QString largeOn = codes({27, 71, 27, 69, 27, 119, 1, 14});
    static const QString largeOff = codes({20, 27, 70, 27, 119, 0, 27, 72});
    // In this order, so a whole large-print code is gone only where its parts still stand together.
    static const std::array<QString, 15> list = {codes({27, 71}),
                                                 codes({27, 72}),
                                                 codes({27, 69}),
                                                 codes({27, 70}),
                                                 codes({15}),
                                                 codes({14}),
                                                 codes({18}),
                                                 codes({20}),
                                                 codes({27, 77}),
                                                 codes({27, 45, 49}),
                                                 codes({27, 45, 48}),
                                                 largeOn,
                                                 largeOff,
                                                 codes({27, 69}) + largeOn,
                                                 largeOff + codes({27, 70})};
    return list;
}

} // namespace

QString removePrinterCodes(const QString &text)
{
    // Works on a copy and takes out one code after the other wherever it occurs; a sequence not in
    // the list stays in the text.
    QString out = text;
    for (const QString &code : removedCodes())
        out.remove(code);
    return out;
}

QList<PageSegment> segmentLine(const QString &text, int pointSize, bool bold, bool underline)
{
    // Underlined pieces lose the blanks at their ends, which would otherwise be underlined too.
    const auto trimmedIf = [underline](const QString &t) { return underline ? t.trimmed() : t; };
    const QString boldOn = codes({27, 71});
    // A line that is bold as a whole, or has neither ESC G nor SO, needs no cutting and comes back
    // as one piece without its codes.
    if (bold || (!text.contains(boldOn) && !text.contains(kSo)))
        return {PageSegment{trimmedIf(removePrinterCodes(text)), bold, pointSize, underline}};

    QList<PageSegment> out;
    QString pending;
    bool enlarged = false, condensed = false, segBold = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        bool ends = false, twoChars = false;
        segBold = false; // the weight is that of the code that ends the piece
        // ESC G switches bold on, so the text before it was not bold; ESC H switches it off, so
        // the text before it was. "Sum ", ESC G, "12", ESC H gives "Sum " plain, "12" bold and an
        // empty last piece.
        if (c == kEsc && next == QLatin1Char('G')) {
            ends = true, segBold = false, twoChars = true;
        } else if (c == kSo) {
            ends = true, segBold = false, enlarged = true;
        } else if (c == kDc4) {
            ends = true, segBold = true, enlarged = true;
        } else if (c == kEsc && next == QLatin1Char('H')) {
            ends = true, segBold = true, twoChars = true;
        } else {
            // The code goes into the piece with the text; removePrinterCodes takes it out when the
            // piece is stored.
            if (c == kSi) condensed = true;
            pending.append(c);
        }
        if (!ends) continue;
        // Two codes in a row leave nothing between them, and no piece is made for that.
        if (!pending.isEmpty()) {
            const int size = out.isEmpty() ? (condensed  ? 7
                                              : enlarged ? 18
                                                         : pointSize)
                                           : (enlarged    ? 18
                                              : condensed ? 7
                                                          : pointSize);
            out.append(PageSegment{trimmedIf(removePrinterCodes(pending)), segBold, size, underline});
        }
        // Steps over the letter after ESC, which would otherwise be printed as a G or H.
        if (twoChars) ++i;
        pending.clear();
    }
    // What follows the last code is stored even when empty, so the result holds at least one
    // piece.
    out.append(
        PageSegment{trimmedIf(removePrinterCodes(pending)), segBold, enlarged ? 16 : pointSize, underline});
    return out;
}

QByteArray PageModel::plainText() const
{
    QByteArray out;
    // Form-feed lines are among plainLines, so a model from fromPrinterText gives back the bytes
    // it was built from, with a closing line end added if the text had none.
    for (const QString &line : plainLines) {
        out.append(line.toLatin1());
        out.append("\r\n");
    }
    return out;
}

namespace {

// What the printer's codes have set so far; all but one-line wide print last until a code undoes them.
struct PrinterState {
    bool elite = false; // 12 characters an inch; else pica, 10
    bool condensed = false;
    bool wideLine = false; // SO: wide to the end of the line
    bool wide = false;     // ESC W 1
    bool doubleStrike = false;
    bool emphasized = false;
    bool underline = false;

    // Twips a character takes across, before wide print doubles it.
    int narrowPitch() const
    {
        // Condensed is 17.14 characters an inch from pica and 20 from elite.
        if (condensed) return elite ? 72 : 84;
        // An inch is 1440 twips: 1440 / 12 = 120 for elite and 1440 / 10 = 144 for pica.
        return elite ? 120 : 144;
    }
    PageSegment segment(const QString &text) const
    {
        // The point size follows the narrow pitch even in wide print: condensed pica gives 84 / 12
        // = 7 points, and wide print leaves the 7 but doubles the pitch to 168.
        const int narrow = narrowPitch();
        const bool enlarged = wide || wideLine;
        // Courier takes 12 twips a point across; the glyphs of wide print are stretched, not taller.
        return PageSegment{text, doubleStrike || emphasized, narrow / 12, underline,
                           enlarged ? 2 * narrow : narrow};
    }
};

bool switchedOn(QChar c)
{
    // The argument may come as the byte 1 or as the digit. A line that ends before it passes a
    // null character, which counts as off.
    return c.unicode() == 1 || c == QLatin1Char('1');
}

// Cuts one printed line into pieces of one look, following its codes; the state goes on to the next line.
QList<PageSegment> printedLine(const QString &line, PrinterState &state)
{
    QList<PageSegment> out;
    QString pending;
    // Must run before a code changes the state, because the piece takes its look from the state at
    // this moment.
    const auto flush = [&] {
        if (!pending.isEmpty()) out.append(state.segment(pending));
        pending.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const ushort c = line.at(i).unicode();
        const QChar arg = i + 2 < line.size() ? line.at(i + 2) : QChar();
        // An ESC at the very end of the line has no code after it; it falls to the control
        // characters below and is dropped.
        if (c == 27 && i + 1 < line.size()) {
            const ushort code = line.at(i + 1).unicode();
            flush();
            // Counts ESC, the code and its argument if it has one. ESC C H sets 72 lines, and with
            // a length of 2 the H would show up as text.
            int length = 2;
            switch (code) {
            case 'M':
                state.elite = true;
                break;
            case 'P':
                state.elite = false;
                break;
            case 15:
                state.condensed = true;
                break;
            case 14:
                state.wideLine = true;
                break;
            case 'G':
                state.doubleStrike = true;
                break;
            case 'H':
                state.doubleStrike = false;
                break;
            case 'E':
                state.emphasized = true;
                break;
            case 'F':
                state.emphasized = false;
                break;
            case '@':
                // The printer's reset: pica, with no other look switched on.
                state = PrinterState{};
                break;
            case 'W':
                state.wide = switchedOn(arg), length = 3;
                break;
            case '-':
                state.underline = switchedOn(arg), length = 3;
                break;
            case 'w': // double height: the line keeps its place on the grid
            case 'C': // page length
                length = 3;
                break;
            default:
                break;
            }
            // The loop's own ++i makes up for the one taken off here.
            i += length - 1;
            continue;
        }
        // A control character without a case below, such as a tab, is dropped but still ends the
        // piece.
        if (c < 32 || c == 127) {
            flush();
            if (c == 15)
                state.condensed = true;
            else if (c == 18)
                state.condensed = false;
            else if (c == 14)
                state.wideLine = true;
            else if (c == 20)
                state.wideLine = false;
            continue;
        }
        pending.append(line.at(i));
    }
    flush();
    // One-line wide print ends with the line.
    state.wideLine = false;
    return out;
}

} // namespace

int charAdvance(const PageSegment &segment)
{
    // Pieces from segmentLine are given no pitch and fall back on Courier's width, 12 twips a
    // point: 120 for 10 points.
    return segment.pitch > 0 ? segment.pitch : segment.pointSize * 12;
}

int lineRight(const PageLine &line, double lineScale)
{
    // Blank pieces at the end of the line do not count towards its width.
    qsizetype last = line.segments.size() - 1;
    while (last >= 0 && line.segments.at(last).text.trimmed().isEmpty())
        --last;
    double right = PageModel::kLeftEdge;
    for (qsizetype i = 0; i <= last; ++i) {
        const PageSegment &seg = line.segments.at(i);
        // In the last piece leading blanks count and trailing ones do not: "  AB " is 2 + 2 = 4
        // characters, or 576 twips at pitch 144 and scale 1. Earlier pieces count in full, since
        // they push the later ones along.
        const qsizetype chars =
            i == last ? seg.text.trimmed().size() + seg.text.indexOf(seg.text.trimmed()) : seg.text.size();
        right += double(chars) * charAdvance(seg) * lineScale;
    }
    // Rounded up, so the edge does not fall inside the last character.
    return int(std::ceil(right));
}

QRect contentBox(const Page &page)
{
    // Uniting with a null QRect gives the other rectangle, so the first item found sets the box
    // and a page with nothing to show returns a null one.
    QRect box;
    // A blank line ends at kLeftEdge and is passed over; it would otherwise stretch the box
    // downwards.
    for (const PageLine &line : page.lines)
        if (lineRight(line, page.lineScale) > PageModel::kLeftEdge)
            box |= QRect(
                QPoint(PageModel::kLeftEdge, PageModel::lineTop(line.lineNo) - PageModel::kLineAscentOver),
                QPoint(lineRight(line, page.lineScale),
                       PageModel::lineTop(line.lineNo) + PageModel::kLinePitch + PageModel::kLineDescent));
    for (const PageLabel &l : page.labels)
        if (l.visible && !l.text.trimmed().isEmpty()) box |= QRect(l.left, l.top, l.width, l.height);
    // A rule may be stored from either end, so its corners are sorted first.
    for (const PageRule &r : page.rules)
        box |= QRect(QPoint(std::min(r.x1, r.x2), std::min(r.y1, r.y2)),
                     QPoint(std::max(r.x1, r.x2) + 1, std::max(r.y1, r.y2) + 1));
    for (const PageBox &b : page.boxes)
        if (b.width > 0 && b.height > 0) box |= QRect(b.left, b.top, b.width, b.height);
    for (const PagePicture &p : page.pictures)
        box |= QRect(p.left, p.top, p.width, p.height);
    return box;
}

void PageModel::fitLinesToWidth()
{
    int right = 0;
    // Measured at scale 1.0 and not at the page's present scale, so a second call comes to the
    // same result.
    for (const Page &page : std::as_const(pages))
        for (const PageLine &line : page.lines)
            right = std::max(right, lineRight(line, 1.0));
    const double room = printableRight() - kLeftEdge;
    // Lines are made narrower, not wider. With room for 10000 twips and a widest line of 12500 the
    // scale is 0.8, and one scale for the whole report keeps columns aligned from page to page.
    const double scale = right > printableRight() ? room / (right - kLeftEdge) : 1.0;
    for (Page &page : pages)
        page.lineScale = scale;
}

std::shared_ptr<PageModel> PageModel::fromPrinterText(const QByteArray &text, int pageLength)
{
    auto model = std::make_shared<PageModel>();
    // The sheet holds the printer's line between its edges.
    model->pageWidth = kPrinterLine + 2 * kLeftEdge;
    // The sheet holds the page's last line with its descenders and the least margin below them.
    model->pageHeight = std::max(15840, lineTop(pageLength) + kLinePitch + kLineDescent + kLeastMargin);
    // Latin-1 maps one byte to one character of the same number, which the comparisons with
    // printer codes rely on.
    const QString all = QString::fromLatin1(text);
    QStringList lines = all.split(QStringLiteral("\r\n"));
    // A closing line end leaves an empty string after the split, which is not a line of the
    // report.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Page page;
    int lineNo = 1;
    // Lives outside the loop, so bold or condensed print switched on in one line goes on in the
    // next, across page breaks too.
    PrinterState state;
    for (const QString &line : std::as_const(lines)) {
        model->plainLines.append(line);
        // A page ends where a line is a form feed and nothing else; pageLength sets the height of
        // the sheet and breaks nothing.
        if (line == QString(QChar(12))) {
            model->pages.append(page);
            page = Page{.pageNo = page.pageNo + 1, .caption = {}, .lines = {}};
            lineNo = 1;
            continue;
        }
        page.lines.append(PageLine{lineNo++, printedLine(line, state)});
    }
    // The report's closing form feed leaves no empty page behind.
    if (!page.lines.isEmpty() || model->pages.isEmpty()) model->pages.append(page);
    for (Page &p : model->pages)
        p.caption = QStringLiteral("REPORT");
    // Needs the finished pages, since the widest line may stand on the last of them.
    model->fitLinesToWidth();
    return model;
}

} // namespace drav
