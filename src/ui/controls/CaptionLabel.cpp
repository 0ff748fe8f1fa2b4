/*
 * Paints a plain caption that has no buddy through the style's own text drawing, placed by the
 * label's frame, margin, indent and alignment, and leaves every other case to QLabel.
 */
#include "ui/controls/CaptionLabel.h"

#include <QPainter>
#include <QStyle>

namespace drav {

CaptionLabel::CaptionLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    // QLabel draws the "&" of a caption without a buddy as it stands.
    const bool plain =
        textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    if (buddy() || !plain || !pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // A negative indent means automatic: half the width of an "x" inside a frame (7 pixels give
    // 3), none without one.
    const int shift =
        indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    // Resolved for the layout direction first, so that in a right-to-left window a leading caption
    // is shifted from its right edge.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignLeft) r.setLeft(r.left() + shift);
    if (align & Qt::AlignRight) r.setRight(r.right() - shift);
    if (align & Qt::AlignTop) r.setTop(r.top() + shift);
    if (align & Qt::AlignBottom) r.setBottom(r.bottom() - shift);
    int flags = int(align) | Qt::TextShowMnemonic |
                (text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    // Where the style shows no underline, the "&" is still left out.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)) flags |= Qt::TextHideMnemonic;
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, r, flags, palette(), isEnabled(), text(), foregroundRole());
}

} // namespace drav
