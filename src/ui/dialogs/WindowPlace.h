#pragma once

class QObject;
class QWidget;

namespace drav {

// Shows a window of its own over the form that opened it: its frame starts at the form's top left (so it
// never covers the frame's menu bar) and lies wholly on the form's screen, shrunk when it is larger.
void showOver(QWidget *window, QWidget *opener);

// The window a pick list's Add procedure opens stands over: the list's, else the asking form's, else the
// window that has the keyboard.
QWidget *openerWindow(QObject *list, QObject *callForm);

} // namespace drav
