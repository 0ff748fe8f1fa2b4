#pragma once

#include <QKeySequence>
#include <QList>

class QWidget;

namespace drav {

// The keys of a form's own key table that a menu of the main window also uses ("Ctrl+F3" of the sale bill):
// while the keyboard is in the form they stay the form's. Kept on the form.
void setOwnKeys(QWidget *form, const QList<QKeySequence> &keys);
// Declared by the focused control or a widget above it.
bool isOwnKey(QWidget *focus, const QKeySequence &key);
// Whether a Ctrl or Alt key would type a keyboard macro's text into the control.
bool typesMacro(QWidget *control, int key, Qt::KeyboardModifiers modifiers);

} // namespace drav
