#pragma once

#include "core/Outcome.h"

#include <QString>
#include <functional>
#include <optional>

namespace drav {

// How a print that needs a page layout (a text bill, a purchase order) ended: its outcome and, when the user
// chose to set the layout up now, the layout code its form opens the bill page setup ("billpageset") on.
struct LayoutPrint {
    Outcome outcome;
    std::optional<QString> setupCode;
};
// One call of such a print, called again with the answers given so far.
using LayoutPrintStep = std::function<LayoutPrint(const Answers &)>;
// Carries such a print to its end as a form does: its questions asked, its messages shown, the bill page
// setup it hands back opened (the bill layout commands' runLayoutPrint).
using LayoutPrintRunner = std::function<void(const LayoutPrintStep &)>;

} // namespace drav
