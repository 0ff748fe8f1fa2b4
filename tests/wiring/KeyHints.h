#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace drav::test {

// One function key a window promises in a text it shows: "F2:Client Account" promises F2.
struct HintKey {
    QKeyCombination key;
    QString hint;          // the text that names it, as shown
    bool fromHelp = false; // listed by a help window of the window, not shown on the window itself
    bool operator==(const HintKey &o) const { return key == o.key; }
};

// The function keys, alone or with Ctrl, Alt or Shift, that a text names ("Alt + F7: Discount", "&OK(F8)",
// "Press F5 for Adjusting Widths").
QList<QKeyCombination> keysNamedIn(const QString &text);
// The keys the window's shown texts name: its labels (hint lines, help frames) and its buttons' captions,
// once each, with the first text that names it.
QList<HintKey> shownHints(QWidget *window);
QString keyName(QKeyCombination key);

// What a user sees of the program at one moment: the windows open, the control with the keyboard, and the
// shown state of each control of the windows (visible, enabled, text, choice, current cell). Two moments
// that differ mean that a key did something visible.
struct ScreenState {
    QList<QPointer<QWidget>> windows;
    QPointer<QWidget> focus;
    QStringList controls;
    bool operator==(const ScreenState &o) const
    {
        return windows == o.windows && focus == o.focus && controls == o.controls;
    }
};
ScreenState screenState();
// The first thing that differs, for a message.
QString screenDifference(const ScreenState &before, const ScreenState &after);

} // namespace drav::test
