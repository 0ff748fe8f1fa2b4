#include "PageFit.h"

#include "reports/viewers/PageReport.h"

#include <QRect>

namespace drav::test {

namespace {

int pointsOf(const PageLabel &l, const Page &page)
{
    return l.fontSize > 0 ? l.fontSize : (page.fontSize > 0 ? page.fontSize : 10);
}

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
    return PageReport::textWidth(label.text, label.fontName, label.fontSize > 0 ? label.fontSize : 10,
                                 label.bold);
}

QStringList pageFitFaults(const Page &page)
{
    QStringList faults;
    QList<const PageLabel *> drawn;
    for (const PageLabel &l : page.labels)
        if (l.visible && !l.text.trimmed().isEmpty()) drawn << &l;
    const QRect sheet(0, 0, page.width, page.height);
    for (const PageLabel *l : drawn) {
        PageLabel sized = *l;
        sized.fontSize = pointsOf(*l, page);
        if (drawnWidth(sized) > l->width)
            faults << QStringLiteral("%1 is cut: its text needs %2").arg(named(*l)).arg(drawnWidth(sized));
        if (l->height < sized.fontSize * 20)
            faults << QStringLiteral("%1 is lower than its %2 pt font").arg(named(*l)).arg(sized.fontSize);
        if (!sheet.contains(boxOf(*l)))
            faults << QStringLiteral("%1 runs off the %2x%3 page")
                          .arg(named(*l))
                          .arg(page.width)
                          .arg(page.height);
    }
    // A rule drawn through a text: the ink of the text, not its box, by its alignment.
    for (const PageRule &rule : page.rules) {
        if (rule.x1 != rule.x2) continue;
        for (const PageLabel *l : drawn) {
            PageLabel sized = *l;
            sized.fontSize = pointsOf(*l, page);
            const int ink = std::min(drawnWidth(sized), l->width);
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
    for (qsizetype i = 0; i < drawn.size(); ++i)
        for (qsizetype j = i + 1; j < drawn.size(); ++j)
            if (boxOf(*drawn[i]).intersects(boxOf(*drawn[j])))
                faults << QStringLiteral("%1 overlaps %2").arg(named(*drawn[i]), named(*drawn[j]));
    return faults;
}

} // namespace drav::test
