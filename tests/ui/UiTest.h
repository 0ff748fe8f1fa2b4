#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace drav {
class Grid;
}

namespace drav::test {

// Shows a top-level widget offscreen and makes it the active window, so focus changes can be seen.
void showActive(QWidget *window);
// Types the text one key at a time into the widget (the focused one when null); '\b' is Backspace,
// '\t' Tab, '\r' Enter, '\x1b' Esc.
void typeKeys(QWidget *widget, const QString &keys);
// Queues the keys at the widget's window as the window system does when they come faster than the program
// handles them (a barcode scanner): every key, pressed and released, is posted before any of them is
// handled, each stamped with the time it was typed. Same characters as typeKeys, and "\u2193" (an arrow
// down) for the Down key.
void typeAhead(QWidget *widget, const QString &keys);
// The same keys typed `paceMs` apart, as a scanner or a quick clerk types them: still all posted at once, the
// stamps `paceMs` apart on the window system's clock, which then stands at the last of them.
void typeAheadAtPace(QWidget *widget, const QString &keys, int paceMs);
// A key with modifiers (Alt with a letter), pressed and released, stamped and queued as typeAhead does.
void typeAheadChord(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text = {});
// Alt with a letter as a quick clerk types it: Alt down, the letter down, then both let go of, Alt first;
// each stamped and queued at the widget's window.
void typeAheadAltLetter(QWidget *widget, int key);
// The same with the stamp given; 0 is a key the program makes itself.
void typeAheadStamped(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text,
                      unsigned long stamp);
// The time on the window system's clock (milliseconds), as it stamps a key typed now.
unsigned long windowSystemStamp();
// The clerk keeps the keyboard still for `ms`: the window system's clock, by which the next keys are
// stamped, moves on that far at once (the test waits for nothing).
void keepKeyboardStill(int ms);
// The road learns the window system's clock from the keys to the millisecond, and may stamp a question a
// millisecond after the moment the test read the clock: a key meant to come a whole stillness after the
// question is stamped this much later.
constexpr int kClockReadingMs = 20;
// The clerk reads the question on top and keeps the keyboard still before answering: the gate's stillness,
// and kClockReadingMs more.
void readTheQuestion();
// Runs the posted events (a sent Tab, a focus put back).
void settle();
// Runs the events until `done` holds or the bound (generous, for a busy machine) has passed; true when it
// holds. (support/WaitUntil.h waits on other threads without running this thread's events.)
bool runUntil(const std::function<bool()> &done, int boundMs = 30000);
// Runs a modal list or picker for real (the scripted prompt's handler for it), so that the keys typed ahead
// of it reach it; a bound closes one that never gets them, so that the test fails instead of waiting.
int runForReal(QObject *dialog);
// Waits until no button is down, then settles: an access key presses its button with a short animation and
// the click comes a moment later, however long a busy machine takes to get there.
void waitForButtonClicks();

// The ways a clerk closes a window of the frame: a click on the close box of its title bar, or the Close of
// its window menu.
enum class CloseWay { CloseBox, WindowMenu };
void closeFrameChild(QMdiSubWindow *window, CloseWay way);
// The close box of a window of its own, as the window system reports a click on it.
void closeByWindowSystem(QWidget *window);

// A grid's lines below its captions, a row's cells trimmed and joined by "|", the rows by "/"; empty for
// none.
QString gridText(const Grid *grid);

} // namespace drav::test
