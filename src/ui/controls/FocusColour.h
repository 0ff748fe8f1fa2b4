#pragma once

#include <QColor>

#include <initializer_list>

class QPushButton;
class QWidget;

namespace drav {

// The bill forms' command buttons take this colour while they hold the focus, so the key that Enter will
// press is plain to see.
inline const QColor kFocusedButtonColour(255, 224, 192);

// Paints each button in `colour` while it has the focus and gives it back the plain palette when it loses it.
void colourButtonsOnFocus(std::initializer_list<QPushButton *> buttons,
                          const QColor &colour = kFocusedButtonColour);

// Sets each box's font bold while it has the keyboard and plain again when the keyboard leaves it; a list or
// message that opens over it takes no boldness away.
void boldOnFocus(std::initializer_list<QWidget *> boxes);

} // namespace drav
