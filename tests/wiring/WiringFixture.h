#pragma once

#include "core_rights/RightsFixture.h"

#include "billing/salebill/SaleBillDraft.h"
#include "core/Prompt.h"
#include "core/rights/MenuTree.h"
#include "shell/forms/MainWindow.h"
#include "stock/BillItemRow.h"

#include <QStringList>
#include <QTimer>
#include <QWidgetList>
#include <functional>
#include <map>
#include <memory>
#include <utility>

class QMdiSubWindow;

namespace drav::test {

// Answers every question as a user backing out would (Cancel, No, or OK where that is all there is), closes
// every modal form at once, and keeps what was asked, so a run over the whole program can see what each
// command did without a script.
class BackingOutPrompt : public PromptBackend {
public:
    Answer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                   Answer defaultAnswer) override;
    std::optional<QString> input(const QString &text, const QString &title, const QString &def) override;
    std::optional<QString> fileName(const FileRequest &request) override;
    void errorDetail(const QString &message, const QString &formName, const QStringList &recent) override;
    int showModal(QObject *form) override;
    // Sees each modal form before it is closed (a test that looks at every window).
    std::function<void(QWidget *form)> onModal;
    // A pick list then takes its first row, as a clerk keying a line does (what was typed into it taken back
    // first), instead of being left.
    bool pickFirst = false;

    // Everything shown since the last call, each as "message: ...", "modal: <objectName> <class>" ...
    QStringList takeShown();

private:
    QStringList m_shown;
};

// While it lives, a window that runs its own loop outside the prompt service is closed as a user backing
// out would, and its name kept.
// Of closers alive at once, the last made does the closing. One that leaves pop-ups closes no open menu (a
// test that walks the menus by their keys).
class OwnLoopCloser {
public:
    enum class Popups { Close, Leave };
    explicit OwnLoopCloser(Popups popups = Popups::Close);
    ~OwnLoopCloser();
    QStringList take() { return std::exchange(m_closed, {}); }
    // While set, each window is handed to `look` as it stands on the screen before it is closed (a test
    // that looks at every window); an empty function ends it.
    static void lookBeforeClosing(std::function<void(QWidget *window)> look);

private:
    QTimer m_timer;
    QStringList m_closed;
    OwnLoopCloser *m_outer = nullptr;
};

// A bill's item line of a batch, its amount the quantity times the rate.
BillItemRow itemLine(const QString &icode, const QString &batch, double qty, double rate);

// A purchase ("PU") or purchase return ("PR") of one line, dated today, saved as the purchase form saves it;
// false when the save refused.
struct OneLinePurchase {
    QString tc = QStringLiteral("PU");
    QString billNo;
    QString party;
    QString partyName;
    QString account;
    QString icode;
    QString batch;
    double qty = 0;
    double rate = 0;
    QString partyBillNo; // the supplier's own number, kept when given
};
bool savePurchaseOfOneLine(const OneLinePurchase &p);
// A supplier's bill PU00001 on the default credit ledger: 10 of A1 in batch B1 at 2.
OneLinePurchase purchaseOfA1();
// A cash sale CS00001 to the patient Asha Devi, today at 9: 4 of A1 from batch B1 at 2.50.
SaleBillDraft cashSaleOfA1();

// A window just shown is given its size and place by the window system in its own time (a window manager
// places and sizes it): waits until it is at least the least size its layout asks for and lies on its screen
// (where it fits there), or a bound has passed.
void waitForItsPlace(QWidget *window);

// A widget as a fault names it: its object name, or its class when it has none.
QString widgetName(const QWidget *w);

// The menu items the program keeps without a command, each with the words that say it does nothing.
const std::map<QString, QString> &leavesThatDoNothing();
bool isMenuLeaf(const MenuEntry &e);

// The real program's wiring over a database prepared as the start routine prepares it, with the default data
// of a first start, and a manager logged on: the start routine's own installers, then a main window wired
// as the program wires it.
class WiringTest : public RightsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    MainWindow &window() { return *m_window; }

    // What running one menu leaf left: the windows it opened (the forms of new frame children and new
    // top-level windows, still open), what it asked or showed, and whether it threw.
    struct LeafRun {
        QString name;
        QString caption;
        QWidgetList windows;
        QStringList shown;
        bool threw = false;
    };
    // Runs every menu leaf of the program that has a command, as a manager who backs out of everything it
    // asks, and hands each run to `visit` before its windows are closed again. Leaving the program and
    // arranging the open windows are left out; so are the leaves that do nothing by design.
    void runEveryLeaf(BackingOutPrompt &backing, const std::function<void(const LeafRun &)> &visit);
    // The leaves runEveryLeaf runs, in menu order.
    static QList<const MenuEntry *> leavesToRun();
    // Runs one leaf as runEveryLeaf does (the backing prompt installed by the caller) and answers what it
    // left.
    LeafRun runLeaf(const MenuEntry &leaf, BackingOutPrompt &backing);
    // Opens each window the maintenance board opens by its form name, as its door buttons do, as a manager
    // who backs out of everything it asks, and hands each to `visit` (named after the form) before its
    // windows are closed again.
    void runEveryBoardDoor(BackingOutPrompt &backing, const std::function<void(const LeafRun &)> &visit);
    // Removes the frame children that are not in `kept` and the other visible windows of their own, without
    // the questions their closing would ask (a bill in entry mode asks whether to save).
    void closeNewWindows(const QList<QMdiSubWindow *> &kept);
    // Hands each window the run left to `look`, named "<prefix><leaf> > <object name> (<class>)", as it
    // opened and, for a document whose Add shows, again once Add is pressed (named "... after Add").
    static void lookAsOpenedAndAfterAdd(const LeafRun &run, const QString &prefix,
                                        const std::function<void(const QString &where, QWidget *form)> &look);
    // Hands every window the menus and the maintenance board open, and every modal form they show, to
    // `look` as lookAsOpenedAndAfterAdd does (a modal form named by its object name), backing out of all
    // they ask; answers how many windows were looked at.
    int lookAtEveryWindow(const std::function<void(const QString &where, QWidget *form)> &look);
    // The prompt backing out of everything while lookAtEveryWindow runs (what the windows said), else none.
    BackingOutPrompt *lookingPrompt() const { return m_looking; }
    // Runs `open` (a leaf's command, a board door) as runLeaf does and answers what it left, named `name`.
    LeafRun runOpening(const QString &name, const std::function<void()> &open, BackingOutPrompt &backing);

private:
    std::unique_ptr<MainWindow> m_window;
    BackingOutPrompt *m_looking = nullptr;
};

} // namespace drav::test
