#pragma once

#include <QString>

class QMdiSubWindow;
class QWidget;

namespace drav::test {

// Shows a top-level widget offscreen and makes it the active window, so focus changes can be seen.
void showActive(QWidget *window);
// Types the text one key at a time into the widget (the focused one when null); '\b' is Backspace,
// '\t' Tab, '\r' Enter, '\x1b' Esc.
void typeKeys(QWidget *widget, const QString &keys);
// Runs the posted events (a sent Tab, a focus put back).
void settle();
// Waits until no button is down, then settles: an access key presses its button with a short animation and
// the click comes a moment later, however long a busy machine takes to get there.
void waitForButtonClicks();

// The ways a clerk closes a window of the frame: a click on the close box of its title bar, or the Close of
// its window menu.
enum class CloseWay { CloseBox, WindowMenu };
void closeFrameChild(QMdiSubWindow *window, CloseWay way);
// The close box of a window of its own, as the window system reports a click on it.
void closeByWindowSystem(QWidget *window);

} // namespace drav::test
