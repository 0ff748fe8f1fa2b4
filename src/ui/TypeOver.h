#pragma once

class QEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace drav {

// A box the keyboard reaches by any road but the mouse (Tab, Shift+Tab, Enter, an F-key, a window opening or
// a new box given the keyboard by the window's code, a list closing onto the next box) shows its whole text
// selected, so that what is typed replaces it. The selection is made inside the focus change itself, before
// the next key is delivered; and the first character typed there replaces the whole text even when the
// window put a text into the box after the keyboard came (a grid's cell editor filled after it took the
// focus). A key that moves the caret, or a click in the box, keeps the text for editing in place. A box given
// the keyboard back after a question or a list is reached again (selected); one given it back with nothing
// said meanwhile (a button pressed by its letter, another program's window) is as it was left. A check that
// refused in words selects what it refused itself (FieldCheck, CellEditor), so the correction replaces it
// also where the prompt service took no focus. A
// box that an editor opened with the key typed (the first key of a cell) keeps that key and goes on after
// it: `keepTyped`. The application object hands every focus change, key press and mouse press to it
// (GuardedApplication). Only the program's thread calls it.
class TypeOver {
public:
    // After Qt delivered the focus-in.
    static void focusIn(QObject *receiver, const QEvent *event);
    // Before Qt delivers the key press.
    static void beforeKey(QObject *receiver, const QEvent *event);
    // After Qt delivered the focus-out.
    static void focusOut(QObject *receiver, const QEvent *event);
    // Before Qt delivers a mouse press.
    static void leftAlone(QObject *receiver);

    // The text of `box` began with the key that opened it: the next key goes on after it.
    static void keepTyped(QWidget *box);
    // The line edit that takes what is typed at `w`: a line edit itself, or the one of a number spin box or
    // an editable combo box; none for a read-only one or for a date-and-time spin box, which keeps its
    // sections.
    static QLineEdit *typedLine(QObject *w);
};

} // namespace drav
