#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace drav {

class MainWindow;

// The main menu's shortcuts wherever the keyboard is inside the frame, a child window included. A window's
// own key wins where it has one: a key its form declares as its own, one a control or form above the focus
// answers itself, a keyboard macro, the editing keys of a text box (copy, cut, paste, undo, redo, select
// all). A text box's other built-in keys (Ctrl+E, the end of the line) give way to the menu. The key of an
// item the rights hide is refused in words, as it is while the menu still shows the item.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(MainWindow *frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool childOwns(QWidget *focus, const QKeyEvent &key);
    // Whether anyone from the focus up answers the key before the menu would.
    bool answeredAbove(QWidget *focus, const QKeyEvent &key);

    QPointer<MainWindow> m_mainWindow;
    bool m_probing = false;
    // The key of a hidden item whose press is to be refused.
    QKeySequence m_refusedKey;
};

} // namespace drav
