#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QKeyEvent;

namespace drav {

class Grid;

// Moves the keyboard on from the widget as Tab would, now, inside the handler that asks: the widget's field
// check runs first and a refusal keeps the focus; else Qt's own step of Tab runs (the next control in tab
// order of its window, or of its window of the frame, unless a widget above answers Tab itself). True when
// the widget was left.
bool moveFocusOn(QWidget *from);

// Enter as Tab: with Enter (or key -1, a key the form has already decided moves on) in a one-line box, one of
// the program's own boxes, a combo box, a date-time picker, a list box or an option button of the form, the
// keyboard moves on (moveFocusOn). A multi-line box keeps its Enter; buttons, check boxes and grids are left
// alone. True when the key was taken.
bool enterAsTab(QWidget *form, int key);

// Keyboard macros and date shortcuts for the form's focused control: Alt+1 to Alt+6 in a date box or
// date-time picker; Ctrl or Alt with a letter or digit in a plain text box inserts the macro's text at the
// caret. True when the key did something.
bool doMacroKey(QWidget *form, int key, Qt::KeyboardModifiers modifiers);

// Starts editing the grid's current cell in the editor, with the key that started it.
void passKeyToControl(Grid *grid, QWidget *editor, int keyAscii);

// Moves the focus to the widget when it is visible and enabled; true when it did.
bool setFocusIfEnabled(QWidget *widget);

// A key as a form's own key handler reads it: the key, and whether it came with no modifier, Ctrl alone or
// Alt alone (the keypad's flag aside).
struct KeyChord {
    int key = 0;
    bool plain = false;
    bool ctrl = false;
    bool alt = false;
};
KeyChord keyChordOf(const QKeyEvent *event);

// Gives a form the keyboard of every form: Enter as Tab and the macros, before its controls see the keys.
// An editor laid over a grid cell keeps its Enter (the grid commits with it). Owned by the form.
class FormKeys : public QObject {
    Q_OBJECT
public:
    explicit FormKeys(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_form;
};

} // namespace drav
