/*
 * Checks a laid-out page by arithmetic on its twips, and prints pages to a PDF to read their words
 * back. The checks gather the visible, non-blank labels once, then test sheet edges, text size,
 * vertical rules and overlaps in turn, adding a line per fault and never stopping at the first.
 * Printing is independent of the checks and paints through PagePainter.
 */
#include "PageFit.h"

#include "reports/forms/PagePainter.h"
#include "reports/viewers/PageReport.h"

#include <QPainter>
#include <QPrinter>
#include <QRect>

namespace drav::test {

namespace {

// The label's own size wins, then the page's, then 10: a label of 0 on a page of 9 gives 9.
int pointsOf(const PageLabel &l, const Page &page)
{
    return l.fontSize > 0 ? l.fontSize : (page.fontSize > 0 ? page.fontSize : 10);
}

// QRect's integer corners let neighbours touch: a box at 0 of width 100 covers 0 to 99 and does
// not intersect one starting at 100.
QRect boxOf(const PageLabel &l)
{
    return QRect(l.left, l.top, l.width, l.height);
}

QString named(const PageLabel &l)
{
    return QStringLiteral("\"%1\" at %2,%3 %4x%5")
        .arg(l.text)
        .arg(l.left)
        .arg(l.top)
        .arg(l.width)
        .arg(l.height);
}

} // namespace

int drawnWidth(const PageLabel &label)
{
    // The page's font size is unknown here, so a caller holding the page must put the resolved
    // size into the label first, as pageFitFaults does with its copies.
    return PageReport::textWidth(label.text, label.fontName, label.fontSize > 0 ? label.fontSize : 10,
                                 label.bold);
}

QStringList pageFitFaults(const Page &page, const QMargins &margins)
{
    QStringList faults;
    QList<const PageLabel *> drawn;
    for (const PageLabel &l : page.labels)
        if (l.visible && !l.text.trimmed().isEmpty()) drawn << &l;
    // The printable part by its edges; a rule has no width, so edges, not QRect's inclusive corners.
    const int printLeft = margins.left(), printTop = margins.top();
    // With a width of 12000 and a right margin of 300 the limit is 11700; an edge exactly there
    // passes.
    const int printRight = page.width - margins.right(), printBottom = page.height - margins.bottom();
    const auto offSheet = [&](const QString &what, int left, int top, int right, int bottom) {
        if (left < printLeft || top < printTop || right > printRight || bottom > printBottom)
            faults << QStringLiteral("%1 from %2,%3 to %4,%5 runs out of the printable %6,%7 to %8,%9")
                          .arg(what)
                          .arg(left)
                          .arg(top)
                          .arg(right)
                          .arg(bottom)
                          .arg(printLeft)
                          .arg(printTop)
                          .arg(printRight)
                          .arg(printBottom);
    };
    // A rule may run in either direction, so its ends are sorted before the edge test.
    for (const PageRule &r : page.rules)
        offSheet(QStringLiteral("a rule"), std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2),
                 std::max(r.y1, r.y2));
    for (const PageBox &b : page.boxes)
        offSheet(QStringLiteral("a box"), b.left, b.top, b.left + b.width, b.top + b.height);
    for (const PagePicture &p : page.pictures)
        offSheet(QStringLiteral("a picture"), p.left, p.top, p.left + p.width, p.top + p.height);
    for (const PageLabel *l : drawn) {
        PageLabel sized = *l;
        sized.fontSize = pointsOf(*l, page);
        if (drawnWidth(sized) > l->width)
            faults << QStringLiteral("%1 is cut: its text needs %2").arg(named(*l)).arg(drawnWidth(sized));
        // A point is 20 twips, so a 10 pt text needs a box at least 200 high.
        if (l->height < sized.fontSize * 20)
            faults << QStringLiteral("%1 is lower than its %2 pt font").arg(named(*l)).arg(sized.fontSize);
        offSheet(QStringLiteral("\"%1\"").arg(l->text), l->left, l->top, l->left + l->width,
                 l->top + l->height);
    }
    // A rule drawn through a text: the ink of the text, not its box, by its alignment.
    for (const PageRule &rule : page.rules) {
        if (rule.x1 != rule.x2) continue;
        for (const PageLabel *l : drawn) {
            PageLabel sized = *l;
            sized.fontSize = pointsOf(*l, page);
            // Text wider than its box counts up to the box's width, since the rest is cut.
            const int ink = std::min(drawnWidth(sized), l->width);
            // A text 200 wide in a box at 1000 of width 500 starts at 1300 when right-aligned and
            // at 1150 when centred. A rule at 1200 therefore misses the first and crosses the
            // second.
            const int from = l->align == PageLabel::Right    ? l->left + l->width - ink
                             : l->align == PageLabel::Centre ? l->left + (l->width - ink) / 2
                                                             : l->left;
            const bool across = rule.x1 > from && rule.x1 < from + ink;
            const bool beside =
                std::min(rule.y1, rule.y2) < l->top + l->height && std::max(rule.y1, rule.y2) > l->top;
            if (across && beside)
                faults << QStringLiteral("%1 is crossed by the rule at x %2").arg(named(*l)).arg(rule.x1);
        }
    }
    // Starting j after i compares each pair once and no label with itself.
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            if (boxOf(*drawn[i]).intersects(boxOf(*drawn[j])))
                faults << QStringLiteral("%1 overlaps %2").arg(named(*drawn[i]), named(*drawn[j]));
    return faults;
}

PdfRead printedBill(const PageModel &pages, const QString &path)
{
    {
        // The inner block ends the painter and the printer before readPdf opens the file, which is
        // complete only once painting has ended.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(pages.pageWidth <= PageReport::kA5Width ? QPageSize(QPageSize::A5)
                                                                    : QPageSize(QPageSize::A4));
        // Puts the origin at the sheet's corner, from which the page's twips are measured, instead
        // of at the printer's margin.
        printer.setFullPage(true);
        QPainter painter;
        if (!painter.begin(&printer)) return {};
        for (qsizetype i = 0; i < pages.pages.size(); ++i) {
            // The printer starts on its first page, so a call before page 0 would leave a blank
            // sheet in front.
            if (i > 0) printer.newPage();
            // An inch is 1440 twips: at 1200 dots per inch the scale is 0.833, and 1440 twips
            // become 1200 dots.
            PagePainter::paint(painter, pages.pages.at(i), printer.resolution() / 1440.0, true);
        }
        painter.end();
    }
    return readPdf(path);
}

} // namespace drav::test
