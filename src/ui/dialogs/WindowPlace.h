#pragma once

class QWidget;

namespace drav {

// Shows a window of its own over the form that opened it: its frame starts at the form's top left (so it
// never covers the frame's menu bar) and lies wholly on the form's screen, shrunk when it is larger.
void showOver(QWidget *window, QWidget *opener);

} // namespace drav
