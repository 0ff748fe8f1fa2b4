#include "shell/forms/MenuFocus.h"

#include "ui/keyboard/ProgramKeys.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace drav {

MenuFocus::MenuFocus(QMainWindow *frame) : QObject(frame), m_frame(frame)
{
    connect(qApp, &QApplication::focusChanged, this, &MenuFocus::focusChanged);
    for (QAction *a : frame->menuBar()->actions())
        if (QMenu *menu = a->menu()) connect(menu, &QMenu::aboutToHide, this, &MenuFocus::handBackLater);
}

QMainWindow *MenuFocus::frame() const
{
    return qobject_cast<QMainWindow *>(m_frame.data());
}

void MenuFocus::focusChanged(QWidget *, QWidget *now)
{
    QMainWindow *frame = this->frame();
    if (!frame || !now) return;
    QMenuBar *bar = frame->menuBar();
    if (now == bar) {
        // The bar never keeps the keyboard: an open menu takes the keys itself, and a menu left by Esc (or a
        // modal window of a command closed) hands it back at once, before a key typed ahead can reach the
        // bar's letters.
        giveBack();
        return;
    }
    // The last box of the frame that had the keyboard; the menus and the bar are none.
    if (!qobject_cast<QMenu *>(now) && now->window() == frame) m_box = now;
}

void MenuFocus::handBackLater()
{
    QMetaObject::invokeMethod(this, &MenuFocus::handBack, Qt::QueuedConnection);
}

void MenuFocus::handBack()
{
    if (!QApplication::activePopupWidget()) giveBack();
}

void MenuFocus::giveBack()
{
    QMainWindow *frame = this->frame();
    if (!frame) return;
    QMenuBar *bar = frame->menuBar();
    if (QApplication::focusWidget() != bar) return;
    if (m_box && m_box->isVisible() && m_box->isEnabled() && m_box->window() == frame) {
        m_box->setFocus(Qt::MenuBarFocusReason);
        return;
    }
    // The box went (its window closed): the window in front takes the keyboard, else the frame itself, so
    // the bar lets it go either way.
    auto *area = qobject_cast<QMdiArea *>(frame->centralWidget());
    QMdiSubWindow *front = area ? area->activeSubWindow() : nullptr;
    QWidget *form = front ? front->widget() : nullptr;
    if (form && form->focusWidget() && form->focusWidget()->isVisible()) {
        form->focusWidget()->setFocus(Qt::MenuBarFocusReason);
        return;
    }
    if (form && focusFirstControl(form)) return;
    frame->setFocus(Qt::MenuBarFocusReason);
}

} // namespace drav
