#pragma once

#include "core/wiring/Shell.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

namespace drav {

class StartPage;
struct MenuEntry;

// MDIForm1: the frame that holds every document and report window, with the program's menus. Every menu item
// is a QAction named as stored by the menu rights. Commands run through one dispatcher (`runCommand`), which
// refuses hidden items and applies the manager gate. Closing it closes each child window as Esc would (one
// with typed rows asks; Cancel stops the closing), then offers the good-bye dialog with a backup.
class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_mdi; }
    // Skips the good-bye dialog (tests, and a second close after a backup).
    bool askOnClose = true;

    // A menu item (or a menu's own action) by name, ignoring case; null when there is none.
    QAction *menuItem(const QString &name) const;
    // Every menu item in tree order: each top menu, then its items depth first.
    const QList<QAction *> &menuItems() const { return m_items; }
    void setItemVisible(const QString &name, bool visible);
    // Visible itself and under visible menus.
    bool isReachable(const QString &name) const;

    // The items that follow settings, read once per start (`syviewclmnu`, `syspayallw`).
    void applySettingsVisibility();
    // Hides the logged-in user's items; managers get back the items through which rights are managed.
    void applyMenuRights();
    // The menu rights of a user below manager level as the database holds them now, applied both ways: an
    // item taken away is hidden, one given back shows again (unless a setting hides it). Read as a menu
    // opens, as a command runs and as the key of a hidden item is pressed.
    void readMenuRights();

    // The command registry and child-window host every area reaches through `Shell`.
    // Binds the command of an item (forms of other areas register theirs); the item becomes enabled.
    void setCommand(const QString &name, std::function<void()> command) override;
    // Runs an item's command: refused when the item is hidden, at the log-on or in the rights as they are
    // now, or has no command, or when the manager gate fails. Returns true when the command ran.
    bool runCommand(const QString &name) override;
    QList<DoorState> commands() const override;
    // Shows a widget as a child window; `shared` keys a single program-wide instance brought forward.
    QMdiSubWindow *showChild(QWidget *form, const QString &shared = {}) override;
    QWidget *sharedChild(const QString &key) const override;
    QWidget *frame() override { return this; }

    StartPage *startPage() const;
    // Creates and shows the start page inside the frame (once).
    StartPage *showStartPage();

    // How far each new window steps down and right from the last one.
    static constexpr int kCascadeStep = 24;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    // The menu rights as the database holds them now, the item and the menus it lies under (managers pass);
    // the menu follows them both ways.
    bool allowedNow(QAction *item);
    // Shows every item but those hidden by a setting or named in `hidden`.
    void showRights(const QStringList &hidden);
    void bindCommands();
    void tile(bool horizontal);
    void cascade();
    void placeNewChild(QMdiSubWindow *w);
    // A child window's own menu gives up the keys of the frame's menu, so each key has one owner: Ctrl+W is
    // Vendor Wise Item Rates, not the window's Close (Ctrl+F4 and Esc still close it).
    void yieldMenuKeys(QMdiSubWindow *w) const;
    // The part of the work area that lies on the screen, in the area's own coordinates.
    QRect visibleArea() const;
    static QPoint insideArea(QPoint at, const QSize &size, const QRect &area);
    void fillWindowList(QMenu *menu);
    // Closes every child window but the start page, each as Esc would; false when one stays (Cancel).
    bool closeChildren();

    QMdiArea *m_mdi = nullptr;
    // Cleared by Qt when the page goes, also while the window itself is being torn down.
    QPointer<StartPage> m_startPage;
    QList<QAction *> m_items;
    QHash<QString, QAction *> m_byName;           // lower-cased name
    QHash<QAction *, QList<QAction *>> m_parents; // the menus an item lies under
    QHash<QAction *, const MenuEntry *> m_entries;
    QHash<QString, std::function<void()>> m_commands; // lower-cased name
    QList<QAction *> m_windowActions;
    QSet<QAction *> m_hiddenBySettings;
    bool m_closing = false;
};

} // namespace drav
