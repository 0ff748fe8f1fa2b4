/*
 * Keeps a keyed window open once: an open copy is brought forward, and `make` runs only when there
 * is none. Child windows are looked up by the key given to the shell, windows of their own by a
 * property set on them. Both paths share bringToFront().
 */
#include "ui/dialogs/SingleWindow.h"

#include "core/wiring/Shell.h"
#include "ui/dialogs/WindowPlace.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace drav {

namespace {

// The key of a window of its own opened by showOverOnce.
constexpr char kOnceKey[] = "dravOnce";

// Hidden windows are passed over, so a closed window that still exists does not block a new one.
// The key must not be empty, since a window without the property reads as an empty text.
QWidget *openWindowKeyed(const QString &key)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->property(kOnceKey).toString() == key) return w;
    return nullptr;
}

} // namespace

QWidget *showChildOnce(Shell &shell, const QString &key, const std::function<QWidget *()> &make)
{
    if (QWidget *open = shell.sharedChild(key)) {
        bringToFront(open);
        return open;
    }
    QWidget *form = make();
    shell.showChild(form, key);
    return form;
}

QWidget *showOverOnce(const QString &key, QWidget *opener, const std::function<QWidget *()> &make)
{
    if (QWidget *open = openWindowKeyed(key)) {
        bringToFront(open);
        return open;
    }
    QWidget *window = make();
    // Without this mark the next call could not find the window and would build a second one.
    window->setProperty(kOnceKey, key);
    showOver(window, opener);
    return window;
}

void bringToFront(QWidget *window)
{
    // A child window sits inside a subwindow frame, and it is the frame that is restored and
    // activated; a window of its own skips this block.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (frame->isMinimized()) frame->showNormal();
        if (QMdiArea *area = frame->mdiArea()) area->setActiveSubWindow(frame);
    }
    QWidget *top = window->window();
    top->raise();
    top->activateWindow();
    // The keyboard goes back to the box it was in, else to the window's first box.
    if (!window->isAncestorOf(QApplication::focusWidget())) {
        if (QWidget *last = window->focusWidget())
            last->setFocus(Qt::ActiveWindowFocusReason);
        else
            focusFirstControl(window);
    }
}

} // namespace drav
