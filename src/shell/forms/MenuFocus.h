#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QWidget;

namespace drav {

// The frame's menu bar never keeps the keyboard: an open menu takes the keys itself, and a menu left by Esc
// (or closed any way that runs no command) leaves the keyboard in the box that had it before the menu opened,
// so what is typed next lands there and not on the bar's letters.
class MenuFocus : public QObject {
public:
    explicit MenuFocus(QMainWindow *frame);

private:
    void focusChanged(QWidget *old, QWidget *now);
    // Queued after a menu closes: by then a menu opened in its place (the arrow keys) is open.
    void handBackLater();
    void handBack();
    // The keyboard from the bar to the last box of the frame (or the window in front, or the frame).
    void giveBack();
    // The frame, or null once it is going: while its destructor runs it is no longer a main window, and the
    // focus changes its closing makes must not read it as one.
    QMainWindow *frame() const;

    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_box;
};

} // namespace drav
