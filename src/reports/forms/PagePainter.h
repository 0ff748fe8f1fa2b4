#pragma once

#include "reports/viewers/PageModel.h"

class QPainter;

namespace drav {

// Draws one page of a line report: each line on its grid place, its pieces side by side in Courier, in
// black. `pixelsPerTwip` scales the page's twips to the device (screen or printer).
class PagePainter {
public:
    static void paint(QPainter &painter, const Page &page, double pixelsPerTwip);
};

} // namespace drav
