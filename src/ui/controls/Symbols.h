#pragma once

#include <QChar>

namespace drav {

// Marks the forms once drew in the Wingdings font, as Unicode characters of the default font.
inline constexpr QChar kTickedBox(0x2611);   // Wingdings 254: a selected line of a picker
inline constexpr QChar kUntickedBox(0x2610); // an empty box beside it

} // namespace drav
