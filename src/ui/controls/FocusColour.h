#pragma once

#include <QColor>

#include <initializer_list>

class QPushButton;

namespace drav {

// The bill forms' command buttons take this colour while they hold the focus, so the key that Enter will
// press is plain to see.
inline const QColor kFocusedButtonColour(255, 224, 192);

// Paints each button in `colour` while it has the focus and gives it back the plain palette when it loses it.
void colourButtonsOnFocus(std::initializer_list<QPushButton *> buttons,
                          const QColor &colour = kFocusedButtonColour);

} // namespace drav
