#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace drav {

class StartPage;
struct MenuEntry;

// MDIForm1: the frame that holds every document and report window, with the program's menus. Every menu item
// is a QAction named as stored by the menu rights. Commands run through one dispatcher (`runCommand`), which
// refuses hidden items and applies the manager gate. Closing it offers the good-bye dialog with a backup.
class MainWindow : public QMainWindow {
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

    // Binds the command of an item (forms of other areas register theirs); the item becomes enabled.
    void setCommand(const QString &name, std::function<void()> command);
    // Runs an item's command: refused when the item is hidden or has no command, or when the manager gate
    // fails. Returns true when the command ran.
    bool runCommand(const QString &name);

    // Shows a widget as a child window; `shared` keys a single program-wide instance brought forward.
    QMdiSubWindow *showChild(QWidget *form, const QString &shared = {});
    QWidget *sharedChild(const QString &key) const;
    StartPage *startPage() const;
    // Creates and shows the start page inside the frame (once).
    StartPage *showStartPage();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void bindCommands();
    void tile(bool horizontal);
    void cascade();
    void placeNewChild(QMdiSubWindow *w);
    static QPoint insideArea(QPoint at, const QSize &size, const QRect &area);
    void fillWindowList(QMenu *menu);

    QMdiArea *m_mdi = nullptr;
    // Cleared by Qt when the page goes, also while the window itself is being torn down.
    QPointer<StartPage> m_startPage;
    QList<QAction *> m_items;
    QHash<QString, QAction *> m_byName;           // lower-cased name
    QHash<QAction *, QList<QAction *>> m_parents; // the menus an item lies under
    QHash<QAction *, const MenuEntry *> m_entries;
    QHash<QString, std::function<void()>> m_commands; // lower-cased name
    QList<QAction *> m_windowActions;
    bool m_closing = false;
    static constexpr int kCascadeStep = 24;
};

// The commands guarded by the maintenance password, by menu item name or, for the buttons of the
// maintenance hub and the query form's F12, by caption: "mnuexpdata", "mnuclosingYear", "Change Item code
// and length" and "Change Item code length in BillTr " ask today's code, after the manager gate (the menu
// gates its items itself); "Update MRP For Tax", "Import Medicines from Ze-Zeror" and "F12" show a challenge
// number. Unknown commands ask a challenge, the stricter mode.
bool maintenanceAsksChallenge(const QString &command);
// Opens the prompt in the command's mode; true when the code was right (and the gate passed).
bool passMaintenancePrompt(const QString &command, QWidget *parent = nullptr);
// Binds a menu command to its tool, behind the maintenance password prompt in the command's mode.
void registerMaintenanceTool(MainWindow &window, const QString &name, std::function<void()> tool);
// Binds "Set Running Counter" to its form, shown only after two confirmations.
void registerRunningCounterTool(MainWindow &window, std::function<void()> tool);
// Binds "Import from other access database" to its form, opened only on a database without bills.
void registerImportTool(MainWindow &window, std::function<void()> tool);

} // namespace drav
