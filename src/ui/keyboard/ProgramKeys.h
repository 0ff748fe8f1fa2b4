#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace drav {

// The keys every window of the program answers the same way, watched once for the whole application:
// - Enter on a focused push button presses it; Enter left over by a one-line field moves to the next field.
// - Esc left over by a window's controls closes the window (a frame child or a window of its own); where the
//   form holds typed changes it asks first, with a way back to the entry.
// - Alt with a letter presses the button of the form with that access key, from any field, and never types
//   the letter into a field; a save command's button is pressed by its command (SaveCommand::press), which
//   runs the save road first. The letter of a save button the form greyed says why the form cannot save,
//   and hands the keyboard to what must change.
// - F10, or Alt pressed and released alone, opens the frame's menu bar for the arrow keys; not under a list,
//   picker or question, whose keys (Alt and its letters too) are its own.
// A form tells of typed changes by implementing TypedChanges. Every other way of closing such a form (its
// close box, the window menu's Close, a close by code) asks the same question first.
// A window that answers Enter in its fields itself (a one-field dialog where Enter is OK) sets this property
// to true, and Enter is left to it.
inline constexpr char kOwnEnter[] = "dravOwnEnter";
void installProgramKeys();

// A pick list belongs to the box that opened it: pressed in the list, a function key the list does not
// answer itself, and Alt with a letter that a button of the box's window shows (or that no button of the
// list shows), close the list as Esc does, the box's text kept, and then reach the box as if pressed there
// before any key typed after them: a save command runs its road (the box's check, with no list), an Alt
// letter presses the window's button, an F-key is the window's. The list's own letters and keys stay its
// own. Marks `list` with its box, the text typed that it opened on (kept in the box) and the function keys
// it answers unmodified.
void belongToBox(QWidget *list, QWidget *box, const QString &typed, const QList<int> &ownFunctionKeys);

// The control a form starts with: its first visible, enabled control in tab order. Focused; true when one
// took the focus.
bool focusFirstControl(QWidget *form);

// A panel of a window that a key shows and hides (a report's F5 widths): shown, the keyboard goes to its
// first box, so what is typed next is a width; hidden while the keyboard is in it, the keyboard goes back
// to the control it came from (else the window's first).
void togglePanel(QWidget *form, QWidget *panel);

// Closing a form that holds typed changes: the same question everywhere ("Do you want to save data",
// Yes/No/Cancel, Enter giving Cancel). True when the form may close (saved or discarded); false to go back to
// the entry.
bool mayCloseForm(QWidget *form);

// Closes the window a widget belongs to (a frame child or a window of its own) as Esc does: a form holding
// typed changes asks the question first, and the window's own close handling then runs without asking it
// again. True when the window closed (also when saving it closed it).
bool closeAsking(QWidget *w);

// Closes a form whose typed changes were saved a moment ago (a bill saved as it closes): no question is
// asked. True when it closed.
bool closeSavedForm(QWidget *form);

// The form a focused control belongs to: the widget inside its frame child, or its window.
QWidget *formOf(QWidget *w);

} // namespace drav
