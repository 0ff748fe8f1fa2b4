#pragma once

#include <QString>

class QWidget;

namespace drav::test {

// Shows a top-level widget offscreen and makes it the active window, so focus changes can be seen.
void showActive(QWidget *window);
// Types the text one key at a time into the widget (the focused one when null); '\b' is Backspace,
// '\t' Tab, '\r' Enter, '\x1b' Esc.
void typeKeys(QWidget *widget, const QString &keys);
// Runs the posted events (a sent Tab, a focus put back).
void settle();

} // namespace drav::test
