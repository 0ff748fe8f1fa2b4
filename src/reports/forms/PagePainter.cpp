#include "reports/forms/PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace drav {

void PagePainter::paint(QPainter &painter, const Page &page, double pixelsPerTwip)
{
    painter.save();
    painter.setPen(Qt::black);
    for (const PageLine &line : page.lines) {
        double left = PageModel::kLeftEdge * pixelsPerTwip;
        const double top = PageModel::lineTop(line.lineNo) * pixelsPerTwip;
        for (const PageSegment &seg : line.segments) {
            QFont font(QStringLiteral("Courier New"));
            font.setStyleHint(QFont::Monospace);
            // A point is 20 twips.
            font.setPixelSize(std::max(1, int(seg.pointSize * 20 * pixelsPerTwip + 0.5)));
            font.setBold(seg.bold);
            font.setUnderline(seg.underline);
            painter.setFont(font);
            const QFontMetricsF metrics(font, painter.device());
            painter.drawText(QPointF(left, top + metrics.ascent()), seg.text);
            left += metrics.horizontalAdvance(seg.text);
        }
    }
    painter.restore();
}

} // namespace drav
