#pragma once

class QObject;
class QPoint;
class QWidget;

namespace drav {

// A frame that lies over its form's controls by design (the shortcut help, a pop-up of fields, a clause
// frame over the lists) carries this property, true.
inline constexpr char kOverlayFrame[] = "dravOverlay";

// Shows such a frame over its parent at `at` (in the parent's pixels), at its own size and wholly inside the
// parent, in front of the controls it covers.
void layOver(QWidget *frame, const QPoint &at);

// Shows a window of its own over the form that opened it: at the size it was given (grown to what its
// contents ask for, never below), its frame starting at the form's top left (so it never covers the frame's
// menu bar) and wholly on the form's screen, shrunk when it is larger. It takes the keyboard, and when it
// closes the opener's window takes it back.
void showOver(QWidget *window, QWidget *opener);

// The size and place showOver gives a window, without showing it: for a window the program shows its own way
// (a list or report run as a key taker). Without it a window as tall as the screen's room could be placed
// with its title bar above the screen's top edge under a window manager.
void placeOver(QWidget *window, QWidget *opener);

// Grows the window a form stands in (its frame in the main window's area, or the form itself when it is a
// window of its own) to what the form's contents now ask for, after a panel of it was shown, never shrinking
// it and never past the area or screen it stands on.
void growToContents(QWidget *form);

// The window a pick list's Add procedure opens stands over: the list's, else the asking form's, else the
// window that has the keyboard.
QWidget *openerWindow(QObject *list, QObject *callForm);

} // namespace drav
