#include "ui/dialogs/WindowPlace.h"

#include "ui/KeyRoad.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace drav {

namespace {

// Hands the keyboard back to the opener's window when a window of its own is hidden or closed. A window
// manager does that; without one the keyboard went to the screen's root window and every key was lost until
// the clerk clicked.
class KeyboardReturn : public QObject {
public:
    KeyboardReturn(QWidget *window, QWidget *opener) : QObject(window), m_window(window), m_opener(opener)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide) handBack();
        return false;
    }

private:
    void handBack() const
    {
        QWidget *back = m_opener ? m_opener->window() : nullptr;
        if (!back || back == m_window) return;
        // Inside the closing, before any later key; only when the keyboard is nowhere or still on the closed
        // window, so a window taken meanwhile keeps it.
        QWidget *active = QApplication::activeWindow();
        if (!back->isVisible() || (active && active != m_window.data())) return;
        QApplication::setActiveWindow(back);
        back->activateWindow();
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_opener;
};

} // namespace

QWidget *openerWindow(QObject *list, QObject *callForm)
{
    for (QObject *o : {list, callForm})
        if (auto *w = qobject_cast<QWidget *>(o)) return w->window();
    if (QWidget *taker = keyTakerOnTop()) return taker;
    return QApplication::activeWindow();
}

void layOver(QWidget *frame, const QPoint &at)
{
    frame->setProperty(kOverlayFrame, true);
    frame->setAutoFillBackground(true);
    frame->resize(frame->sizeHint());
    if (QWidget *parent = frame->parentWidget()) {
        frame->resize(frame->size().boundedTo(parent->size()));
        frame->move(std::clamp(at.x(), 0, parent->width() - frame->width()),
                    std::clamp(at.y(), 0, parent->height() - frame->height()));
    } else {
        frame->move(at);
    }
    frame->raise();
    frame->show();
}

void placeOver(QWidget *window, QWidget *opener)
{
    QScreen *screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A window that was given a size keeps it, grown where its contents need more; one that was not takes
    // the size its contents ask for.
    if (window->testAttribute(Qt::WA_Resized))
        window->resize(window->size().expandedTo(window->sizeHint()));
    else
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
}

void showOver(QWidget *window, QWidget *opener)
{
    placeOver(window, opener);
    // Once per window, however often it is shown again.
    if (opener && !window->property("dravKeyboardReturn").toBool()) {
        window->setProperty("dravKeyboardReturn", true);
        new KeyboardReturn(window, opener);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void growToContents(QWidget *form)
{
    if (QLayout *layout = form->layout()) layout->activate();
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    QWidget *frame = sub ? static_cast<QWidget *>(sub) : form;
    const QSize edges = sub ? sub->size() - form->size() : QSize(0, 0);
    QSize wanted = frame->size().expandedTo(form->sizeHint() + edges);
    QRect room;
    if (sub && sub->parentWidget())
        room = sub->parentWidget()->rect();
    else if (const QScreen *screen = form->screen())
        room = screen->availableGeometry();
    if (room.isValid()) wanted = wanted.boundedTo(room.size());
    frame->resize(wanted);
    // A frame that now passes the room's edge moves back inside it, so the rows it grew by are seen.
    if (room.isValid()) {
        const QPoint at(std::clamp(frame->x(), room.left(), room.right() + 1 - frame->width()),
                        std::clamp(frame->y(), room.top(), room.bottom() + 1 - frame->height()));
        if (at != frame->pos()) frame->move(at);
    }
}

} // namespace drav
