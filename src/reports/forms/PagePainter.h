#pragma once

#include "reports/printing/PageModel.h"

class QFont;
class QPainter;

namespace drav {

// Draws one page: a line report's lines on their grid places in Courier, and a column report's placed
// boxes, rules and labels (boxes and rules first, so every text stands above them). `pixelsPerTwip` scales
// the page's twips to the device (screen or printer). On paper every text is black, whatever marks the
// screen shows.
class PagePainter {
public:
    static void paint(QPainter &painter, const Page &page, double pixelsPerTwip, bool forPrinter = false);
    // The font a label is drawn in on the page, at the device's scale.
    static QFont labelFont(const Page &page, const PageLabel &label, double pixelsPerTwip);
    // How wide a one-line text is drawn as a label in that font and size, in twips.
    static int labelTextWidth(const QString &text, const QString &fontName, int points, bool bold);
};

} // namespace drav
