#include "shell/forms/MainWindow.h"

#include "admin/forms/SmallForms.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/Prompt.h"
#include "core/rights/MenuTree.h"
#include "core/rights/Rights.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "core/startup/Backup.h"
#include "shell/forms/ExpiryPanel.h"
#include "shell/forms/MenuFocus.h"
#include "shell/forms/MenuKeys.h"
#include "shell/forms/StartPage.h"
#include "ui/Guarded.h"
#include "ui/dialogs/ManagerGate.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace drav {

namespace {

// The items a manager always keeps, whatever his menu rights say.
const QStringList kManagerItems = {QStringLiteral("mnuutil"), QStringLiteral("mnusecset"),
                                   QStringLiteral("mnuuserrihgt"), QStringLiteral("mnuusermaster")};

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Welcome"));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QColor(255, 224, 192));
    // A window that closes hands the keyboard back to the one used before it (an open bill), not to the
    // next in creation order, which is the start page when the last window opened goes.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdi);
    // A window brought forward (Windows List, a click) keeps the control it had; one whose control went away
    // (hidden after OK) starts again at its first control.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        QTimer::singleShot(0, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (!w || w != m_mdi->activeSubWindow() || !w->widget()) return;
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !w->isAncestorOf(focus) || !focus->isVisible()) focusFirstControl(w->widget());
        });
    });
    buildMenus();
    bindCommands();
    new MenuKeys(this);
    new MenuFocus(this);
    resize(1024, 700);
}

void MainWindow::buildMenus()
{
    QMenu *open[3] = {}; // the menu open at each level, the top menu first
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        const QString name = QString::fromLatin1(e->name);
        const QString caption = QString::fromLatin1(e->caption);
        QAction *action = nullptr;
        QList<QAction *> parents;
        for (int l = 0; l < e->level; ++l)
            parents << open[l]->menuAction();
        if (e->level == 0) {
            open[0] = menuBar()->addMenu(caption);
            open[0]->setObjectName(name);
            action = open[0]->menuAction();
        } else if (e->submenu) {
            open[e->level] = open[e->level - 1]->addMenu(caption);
            open[e->level]->setObjectName(name);
            action = open[e->level]->menuAction();
        } else {
            QMenu *into = open[e->level - 1];
            action = caption == QLatin1String("-") ? into->addSeparator() : into->addAction(caption);
            if (*e->shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(e->shortcut)));
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        }
        action->setObjectName(name);
        m_items << action;
        m_byName.insert(name.toLower(), action);
        m_parents.insert(action, parents);
        m_entries.insert(action, e);
    }
    // Each menu shows the rights as they are when it opens.
    for (QAction *top : menuBar()->actions())
        if (QMenu *menu = top->menu()) connect(menu, &QMenu::aboutToShow, this, &MainWindow::readMenuRights);
    if (QAction *win = menuItem(QStringLiteral("mnuwinlist")))
        if (QMenu *menu = win->menu())
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillWindowList(menu); });
}

QAction *MainWindow::menuItem(const QString &name) const
{
    return m_byName.value(name.trimmed().toLower());
}

void MainWindow::setItemVisible(const QString &name, bool visible)
{
    if (QAction *a = menuItem(name)) a->setVisible(visible);
}

bool MainWindow::isReachable(const QString &name) const
{
    QAction *a = menuItem(name);
    if (!a || !a->isVisible()) return false;
    for (QAction *p : m_parents.value(a))
        if (!p->isVisible()) return false;
    return true;
}

void MainWindow::applySettingsVisibility()
{
    const auto follow = [this](const char *name, bool shown) {
        QAction *a = menuItem(QString::fromLatin1(name));
        if (!a) return;
        a->setVisible(shown);
        if (shown)
            m_hiddenBySettings.remove(a);
        else
            m_hiddenBySettings.insert(a);
    };
    follow("mnubillCancellation", settingOn(QStringLiteral("syviewclmnu")));
    const bool pay = billByBillPayment();
    for (const char *n : {"mnupayment", "mnupaycollection", "mnureceipt"})
        follow(n, pay);
}

void MainWindow::applyMenuRights()
{
    if (!app().conn) return;
    QStringList hidden;
    try {
        hidden = hiddenMenuItems(*app().conn, app().userName);
    } catch (const AppError &) {
        // Unreadable rights hide nothing; the start goes on.
    }
    showRights(hidden);
}

void MainWindow::showRights(const QStringList &hidden)
{
    // Only the MANAGER level gets the rights items back; an ADMIN's stored rows hide them as any other.
    const bool manager = app().userLevel == UserLevel::Manager;
    for (QAction *a : std::as_const(m_items)) {
        if (m_hiddenBySettings.contains(a)) continue;
        const QString name = a->objectName();
        const bool kept = manager && kManagerItems.contains(name, Qt::CaseInsensitive);
        a->setVisible(kept || !hidden.contains(name, Qt::CaseInsensitive));
    }
}

void MainWindow::readMenuRights()
{
    // Managers pass every command; their menu stays as their log-on left it.
    if (isManager(app().userLevel) || !app().conn) return;
    try {
        showRights(hiddenMenuItems(*app().conn, app().userName));
    } catch (const AppError &) {
        // Unreadable now: the menu stays as it was, and a command asks again when it runs.
    }
}

void MainWindow::setCommand(const QString &name, std::function<void()> command)
{
    m_commands.insert(name.toLower(), std::move(command));
    if (QAction *a = menuItem(name)) a->setEnabled(true);
}

bool MainWindow::runCommand(const QString &name)
{
    QAction *a = menuItem(name);
    if (!a) return false;
    const bool shown = isReachable(name);
    // The rights as they are now, both ways: one taken away refuses, one given back runs.
    if (!allowedNow(a)) {
        // An item the clerk could not see refuses as it did at the log-on, without a word.
        if (shown) msgBox(menuRightRefusal(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    if (!isReachable(name)) return false;
    const MenuEntry *e = m_entries.value(a);
    if (e && e->manager && !chkManagerShowing()) {
        if (name.compare(QLatin1String("mnuruncommand"), Qt::CaseInsensitive) == 0)
            msgBox(QStringLiteral("ONLY USER HAVE RIGHT TO ACCESS THIS FILE"));
        return false;
    }
    const auto command = m_commands.value(name.toLower());
    if (!a->isEnabled() || !command) return false;
    command();
    return true;
}

bool MainWindow::allowedNow(QAction *item)
{
    if (isManager(app().userLevel)) return true;
    // No database, no rights to read: nothing is let through on the strength of the log-on alone.
    if (!app().conn) return false;
    QStringList hidden;
    if (!guarded([&] { hidden = hiddenMenuItems(*app().conn, app().userName); })) return false;
    // The menu follows the rights from here on, as it would at the next log-on.
    showRights(hidden);
    return firstHiddenOnPath(hidden, item->objectName()).isEmpty();
}

QList<DoorState> MainWindow::commands() const
{
    QList<DoorState> out;
    QSet<QString> listed;
    for (QAction *a : m_items) {
        if (a->menu() || a->isSeparator()) continue;
        const QString key = a->objectName().toLower();
        listed.insert(key);
        out.append({a->objectName(), bool(m_commands.value(key))});
    }
    // Bound names that no menu item shows (a caption the hub runs) still run through `runCommand`'s registry.
    QStringList others;
    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it)
        if (!listed.contains(it.key())) others << it.key();
    others.sort();
    for (const QString &name : others)
        out.append({name, bool(m_commands.value(name))});
    return out;
}

QMdiSubWindow *MainWindow::showChild(QWidget *form, const QString &shared)
{
    if (!shared.isEmpty()) form->setProperty("dravShared", shared);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // A form that places its controls itself (no layout) or was sized for its contents knows its size; one
    // with a layout alone asks for it.
    const QSize wanted =
        form->layout() && !form->testAttribute(Qt::WA_Resized) ? form->sizeHint() : form->size();
    QMdiSubWindow *w = m_mdi->addSubWindow(form);
    yieldMenuKeys(w);
    // A form that closes itself (Exit, Esc) is deleted; its frame must go with it, not stay behind empty.
    connect(form, &QObject::destroyed, w, &QWidget::close);
    // The frame around the form must be shown too: a form shown on its own before it was added stays hidden.
    w->show();
    w->resize(w->sizeHint().expandedTo(wanted + (w->size() - form->size())));
    placeNewChild(w);
    form->show();
    m_mdi->setActiveSubWindow(w);
    // A form shown on its own before it came here was a window of its own for a moment and took the keyboard
    // from the frame: take it back.
    activateWindow();
    // The keyboard starts in the form: its own choice if it made one, else its first control in tab order, so
    // its keys and buttons answer without a click.
    if (!form->isAncestorOf(QApplication::focusWidget())) focusFirstControl(form);
    return w;
}

void MainWindow::yieldMenuKeys(QMdiSubWindow *w) const
{
    QMenu *own = w->systemMenu();
    if (!own) return;
    for (QAction *a : own->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        keys.removeIf([this](const QKeySequence &k) {
            return std::any_of(m_items.cbegin(), m_items.cend(),
                               [&k](const QAction *item) { return item->shortcut() == k; });
        });
        a->setShortcuts(keys);
    }
}

QRect MainWindow::visibleArea() const
{
    // The work area as far as it lies on the screen: a frame taller than the screen (its title bar added to
    // a height set to the screen's) hides its lower edge, and a window placed there would lose its lower
    // rows.
    const QRect area = m_mdi->viewport()->rect();
    const QScreen *s = screen();
    if (!s) return area;
    const QRect screenArea = s->availableGeometry();
    const QRect onScreen(m_mdi->viewport()->mapFromGlobal(screenArea.topLeft()), screenArea.size());
    const QRect visible = area.intersected(onScreen);
    return visible.width() < 200 || visible.height() < 200 ? area : visible;
}

void MainWindow::placeNewChild(QMdiSubWindow *w)
{
    // Each new window steps down and right from the last one, but its whole frame stays in the part of the
    // work area on the screen: a window that would pass the edge starts again at the top left, and one
    // larger than that part shrinks.
    const QRect area = visibleArea();
    w->resize(w->size().boundedTo(area.size()));
    QPoint at = area.topLeft();
    const auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *other : windows) {
        if (other == w || !other->isVisible() || other->widget() == m_startPage) continue;
        at = other->pos() + QPoint(kCascadeStep, kCascadeStep);
    }
    w->move(insideArea(at, w->size(), area));
}

QPoint MainWindow::insideArea(QPoint at, const QSize &size, const QRect &area)
{
    // Past the bottom the steps start again at the top; a wide window steps down only as far right as it
    // fits.
    if (at.y() < area.top() || at.y() + size.height() > area.bottom() + 1) at = area.topLeft();
    if (at.x() < area.left() || at.x() + size.width() > area.right() + 1)
        at.setX(std::max(area.left(), area.right() + 1 - size.width()));
    return at;
}

void MainWindow::cascade()
{
    // Qt's own cascade shrinks windows to their title bars in a small area; here each keeps its size.
    const QRect area = visibleArea();
    QPoint at = area.topLeft();
    for (QMdiSubWindow *w : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (w->widget() == m_startPage) continue;
        w->showNormal();
        w->resize(w->size().boundedTo(area.size()));
        at = insideArea(at, w->size(), area);
        w->move(at);
        w->raise();
        at += QPoint(kCascadeStep, kCascadeStep);
    }
}

QWidget *MainWindow::sharedChild(const QString &key) const
{
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (w->widget() && w->widget()->property("dravShared").toString() == key) return w->widget();
    return nullptr;
}

StartPage *MainWindow::startPage() const
{
    return m_startPage;
}

StartPage *MainWindow::showStartPage()
{
    if (m_startPage) return m_startPage;
    m_startPage = new StartPage(this);
    QMdiSubWindow *w = m_mdi->addSubWindow(m_startPage);
    m_startPage->setAttribute(Qt::WA_DeleteOnClose);
    // The start page stays for the whole run: nothing would bring it back (no close box, Ctrl+W or Esc).
    w->setProperty("dravKeep", true);
    w->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowMinMaxButtonsHint);
    w->installEventFilter(this);
    // Filled to the work area rather than maximized, so the frame's caption stays as the start routine sets
    // it.
    w->setGeometry(m_mdi->viewport()->rect());
    w->show();
    m_mdi->viewport()->installEventFilter(this);
    connect(m_startPage->expiryPanel(), &ExpiryPanel::reportAsked, this,
            [this] { runCommand(QStringLiteral("mnuexpireditems")); });
    m_startPage->load();
    return m_startPage;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && m_startPage && watched == m_startPage->parentWidget() &&
        !m_closing) {
        event->ignore();
        return true;
    }
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize && m_startPage) {
        auto *w = qobject_cast<QMdiSubWindow *>(m_startPage->parentWidget());
        if (w && !w->isMinimized() && !w->isMaximized()) w->setGeometry(m_mdi->viewport()->rect());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::tile(bool horizontal)
{
    // The start page is the home panel behind the documents, filling the work area: it takes no tile.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (w->widget() != m_startPage) windows << w;
    if (auto *home = m_startPage ? qobject_cast<QMdiSubWindow *>(m_startPage->parentWidget()) : nullptr) {
        home->showNormal();
        home->setGeometry(m_mdi->viewport()->rect());
    }
    if (windows.isEmpty()) return;
    const QRect area = visibleArea();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        w->showNormal();
        // Each window keeps at least the size its controls need to be read: where the area cannot give every
        // window that much, the tiles overlap rather than squash a form, each still wholly in the area.
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize()).boundedTo(area.size());
        if (horizontal) {
            const int step = area.height() / n;
            const int height = std::max(step, least.height());
            const int top = std::min(area.top() + step * i, area.bottom() + 1 - height);
            w->setGeometry(area.left(), top, area.width(), height);
        } else {
            const int step = area.width() / n;
            const int width = std::max(step, least.width());
            const int left = std::min(area.left() + step * i, area.right() + 1 - width);
            w->setGeometry(left, area.top(), width, area.height());
        }
    }
}

void MainWindow::fillWindowList(QMenu *menu)
{
    qDeleteAll(m_windowActions);
    m_windowActions.clear();
    const auto windows = m_mdi->subWindowList();
    if (!windows.isEmpty()) m_windowActions << menu->addSeparator();
    for (QMdiSubWindow *w : windows) {
        QAction *a = menu->addAction(w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        m_windowActions << a;
    }
}

bool MainWindow::closeChildren()
{
    // The window in front first, so the bill asked about is the one the clerk sees; until none is left, as
    // a save on the way may open another. A window that stays open after its closing stops the exit too.
    QList<QPointer<QMdiSubWindow>> tried;
    for (;;) {
        QMdiSubWindow *next = nullptr;
        const auto windows = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = windows.crbegin(); it != windows.crend() && !next; ++it)
            if ((*it)->widget() != m_startPage && (*it)->isVisible()) next = *it;
        if (!next) return true;
        if (tried.contains(next)) return false;
        tried << next;
        m_mdi->setActiveSubWindow(next);
        if (!closeAsking(next)) return false;
    }
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Every window closes through its own close handling first: one that holds typed rows asks, and Cancel
    // there keeps the program as it was, with no good-bye.
    if (!closeChildren()) {
        e->ignore();
        return;
    }
    bool backup = false;
    if (askOnClose) {
        GoodByeForm bye(this);
        bye.showcaption = QStringLiteral("Hope you enjoyed working with Dravolin");
        bye.showbackupbutton = true;
        bye.warnmsg = QStringLiteral(
            "It's highly recommendable to take the backup of your database at regular intervals "
            "to avoid any loss of Data");
        // Esc there goes back to the program; Bye or Back Up ends it.
        if (showModal(&bye) != QDialog::Accepted) {
            e->ignore();
            return;
        }
        backup = bye.dobackup;
    }
    m_closing = true;
    m_mdi->closeAllSubWindows();
    if (backup && app().conn) showNotices(backupDatabaseAsked(*app().conn));
    e->accept();
}

} // namespace drav
