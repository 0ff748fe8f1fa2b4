#include "ui/dialogs/WindowPlace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace drav {

QWidget *openerWindow(QObject *list, QObject *callForm)
{
    for (QObject *o : {list, callForm})
        if (auto *w = qobject_cast<QWidget *>(o)) return w->window();
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void showOver(QWidget *window, QWidget *opener)
{
    QScreen *screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    window->adjustSize();
    // The frame's size is known only once shown; until then its edges are estimated from the platform's
    // usual title bar.
    const QSize frameExtra(8, 32);
    const QSize most = area.size() - frameExtra;
    window->resize(window->size().boundedTo(most));
    QPoint at = opener ? opener->mapToGlobal(QPoint(0, 0)) : area.topLeft();
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - window->width() - frameExtra.width()));
    at.setY(std::clamp(at.y(), area.top(), area.bottom() + 1 - window->height() - frameExtra.height()));
    window->move(at);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace drav
