#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace drav {

class Shell;

// A window that edits one record of the settings is open once at a time: opening it again brings the open
// copy to the front with the keyboard, so that no copy left behind with the boxes it showed when it opened
// can save them over what another copy saved. `key` names the record ("frmSettings", "bitems:SA" ...).

// As a child window of the frame; `make` builds the window when none is open. Answers the window shown.
QWidget *showChildOnce(Shell &shell, const QString &key, const std::function<QWidget *()> &make);
// As a window of its own over the form that opens it (showOver).
QWidget *showOverOnce(const QString &key, QWidget *opener, const std::function<QWidget *()> &make);

// Brings a window that is open to the front and gives it the keyboard: a child window of the frame becomes
// the frame's active one, in the box it had the keyboard in.
void bringToFront(QWidget *window);

} // namespace drav
