#include "reports/forms/PagePainter.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace drav {

namespace {

QColor rgb(quint32 c)
{
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

void paintLines(QPainter &painter, const Page &page, double scale)
{
    painter.setPen(Qt::black);
    for (const PageLine &line : page.lines) {
        double left = PageModel::kLeftEdge * scale;
        const double top = PageModel::lineTop(line.lineNo) * scale;
        for (const PageSegment &seg : line.segments) {
            // Each character takes the place its pitch gives on the line, at the page's line scale.
            const double advance = charAdvance(seg) * page.lineScale * scale;
            if (seg.text.isEmpty()) continue;
            QFont font(QStringLiteral("Courier New"));
            font.setStyleHint(QFont::Monospace);
            // A point is 20 twips. A size taller than the line (enlarged print) is drawn at the line's
            // height and stretched across, as the printer's, so it never runs into the next line.
            const int linePoints = PageModel::kLinePitch / 20;
            const int points = std::min(seg.pointSize, linePoints);
            font.setPixelSize(std::max(1, int(points * 20 * scale + 0.5)));
            font.setBold(seg.bold);
            font.setUnderline(seg.underline);
            painter.setFont(font);
            const QFontMetricsF metrics(font, painter.device());
            const double natural = metrics.horizontalAdvance(seg.text);
            const double wanted = advance * double(seg.text.size());
            painter.save();
            painter.translate(left, top + metrics.ascent());
            if (natural > 0) painter.scale(wanted / natural, 1.0);
            painter.drawText(QPointF(0, 0), seg.text);
            painter.restore();
            left += wanted;
        }
    }
}

// A placed picture, decoded here; an image larger than 4000 pixels a side or not readable is left out.
void paintPictures(QPainter &painter, const Page &page, double scale)
{
    for (const PagePicture &pic : page.pictures) {
        QByteArray bytes = pic.data;
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        QImageReader reader(&buf);
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > 4000 || size.height() > 4000) continue;
        const QImage image = reader.read();
        if (image.isNull()) continue;
        painter.drawImage(QRectF(pic.left * scale, pic.top * scale, pic.width * scale, pic.height * scale),
                          image);
    }
}

void paintPlaced(QPainter &painter, const Page &page, double scale, bool forPrinter)
{
    paintPictures(painter, page, scale);
    const auto rect = [scale](int l, int t, int w, int h) {
        return QRectF(l * scale, t * scale, w * scale, h * scale);
    };
    for (const PageBox &box : page.boxes) {
        if (box.width <= 0 || box.height <= 0) continue; // a box of no size is not shown
        const QColor fill = forPrinter ? QColor(200, 200, 200) : rgb(box.fill);
        painter.fillRect(rect(box.left, box.top, box.width, box.height), fill);
    }
    for (const PageRule &rule : page.rules) {
        painter.setPen(QPen(rgb(rule.color), 0));
        painter.drawLine(QPointF(rule.x1 * scale, rule.y1 * scale),
                         QPointF(rule.x2 * scale, rule.y2 * scale));
    }
    for (const PageLabel &label : page.labels) {
        if (!label.visible) continue;
        const QRectF r = rect(label.left, label.top, label.width, label.height);
        if (label.shaded && !forPrinter) painter.fillRect(r, QColor(224, 224, 224));
        painter.setFont(PagePainter::labelFont(page, label, scale));
        painter.setPen(forPrinter ? QColor(Qt::black) : rgb(label.color));
        const Qt::Alignment horizontal = label.align == PageLabel::Right    ? Qt::AlignRight
                                         : label.align == PageLabel::Centre ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
        painter.save();
        painter.setClipRect(r.adjusted(0, 0, 0, r.height())); // a label shows what fits its width
        painter.drawText(r.adjusted(0, 0, 0, r.height()), int(horizontal | Qt::AlignTop | Qt::TextDontClip),
                         label.text);
        painter.restore();
        if (label.border && !forPrinter) {
            painter.setPen(QPen(Qt::black, 0));
            painter.drawRect(r);
        }
    }
}

} // namespace

QFont PagePainter::labelFont(const Page &page, const PageLabel &label, double pixelsPerTwip)
{
    QFont font(label.fontName.isEmpty() ? page.fontName : label.fontName);
    const int points = label.fontSize > 0 ? label.fontSize : (page.fontSize > 0 ? page.fontSize : 9);
    font.setPixelSize(std::max(1, int(points * 20 * pixelsPerTwip + 0.5)));
    font.setBold(label.bold);
    font.setUnderline(label.underline);
    font.setItalic(label.italic);
    return font;
}

int PagePainter::labelTextWidth(const QString &text, const QString &fontName, int points, bool bold)
{
    PageLabel label;
    label.fontName = fontName;
    label.fontSize = points;
    label.bold = bold;
    // At a pixel to the twip the advance is the width in twips.
    return int(std::ceil(QFontMetricsF(labelFont({}, label, 1.0)).horizontalAdvance(text)));
}

void PagePainter::paint(QPainter &painter, const Page &page, double pixelsPerTwip, bool forPrinter)
{
    painter.save();
    paintLines(painter, page, pixelsPerTwip);
    paintPlaced(painter, page, pixelsPerTwip, forPrinter);
    painter.restore();
}

} // namespace drav
