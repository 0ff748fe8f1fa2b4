#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QWidget;

namespace drav {

// The frame's menu bar holds the keyboard only while one of its menus is open: a menu left by Esc (or closed
// any way that runs no command) hands the keyboard back to the box that had it before the bar took it, so
// what is typed next lands there and not on the bar's letters.
class MenuFocus : public QObject {
public:
    explicit MenuFocus(QMainWindow *frame);

private:
    void focusChanged(QWidget *old, QWidget *now);
    // Queued: by then a menu opened in the place of the one closed (the arrow keys) is open.
    void handBackLater();
    void handBack();

    QPointer<QMainWindow> m_frame;
    QPointer<QWidget> m_box;
};

} // namespace drav
