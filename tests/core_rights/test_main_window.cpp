/*
 * Starts the main window for a given user and level and checks which menu items can be reached and
 * what their commands do. The tests store settings and menu rights first, since startFor applies
 * both to the window it has just built. Two ways of asking are used: isReachable for the state of
 * an item, runCommand or a real shortcut for what happens when it is chosen. Messages and modal
 * windows are announced to prompt before the action that raises them.
 */
#include "RightsFixture.h"

#include "core/AppError.h"
#include "core/rights/MenuTree.h"
#include "core/rights/Rights.h"
#include "shell/forms/ExpiryPanel.h"
#include "shell/forms/MainWindow.h"
#include "shell/forms/MenuRightsForm.h"
#include "shell/forms/StartPage.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;

class MainWindowTest : public RightsTest {
protected:
    // The user is set before the window is built, as applyMenuRights takes no user and works for
    // the one logged on. The good-bye question is switched off so that a window can go at the end
    // of a test without a dialog; tests about that dialog switch it on again.
    std::unique_ptr<MainWindow> startFor(const QString &user, UserLevel level)
    {
        logOnAs(user, level);
        auto w = std::make_unique<MainWindow>();
        w->askOnClose = false;
        w->applySettingsVisibility();
        w->applyMenuRights();
        return w;
    }
    int openWindows(MainWindow &w) { return int(w.mdiArea()->subWindowList().size()); }
};

TEST_P(MainWindowTest, EightMenusInOrderAndPaymentItemsFollowTheSetting)
{
    setSettingValue(QStringLiteral("syspayallw"), QStringLiteral("N"));
    reloadTunVars(&conn());
    auto w = startFor(QStringLiteral("boss"), UserLevel::Manager);
    QStringList names;
    for (QAction *a : w->menuBar()->actions())
        names << a->objectName();
    EXPECT_EQ(names, (QStringList{"mnuMaster", "mnutransactions", "mnufinancialreports",
                                  "mnuinventoryreports", "mnuMISCREP", "mnuutil", "mnuwinlist", "mnuhlp"}));
    for (const char *n : {"mnupayment", "mnupaycollection", "mnureceipt", "mnubillCancellation"})
        EXPECT_FALSE(w->isReachable(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(w->isReachable(QStringLiteral("MNUEXIT")));

    setSettingValue(QStringLiteral("syspayallw"), QStringLiteral("Y"));
    reloadTunVars(&conn());
    // The setting is applied in startFor, so the new value is looked at in a fresh window and not
    // in the first one.
    auto w2 = startFor(QStringLiteral("boss"), UserLevel::Manager);
    EXPECT_TRUE(w2->isReachable(QStringLiteral("mnupayment")));
}

// Ctrl+Q says good-bye: Esc there goes back to the program as it was, Bye ends it.
TEST_P(MainWindowTest, CtrlQOffersTheGoodByeDialog)
{
    const struct {
        const char *what;
        Qt::Key key; // pressed on the good-bye window
        bool ends;
    } cases[] = {{"Esc", Qt::Key_Escape, false}, {"Bye by its letter", Qt::Key_B, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto w = startFor(QStringLiteral("boss"), UserLevel::Manager);
        w->askOnClose = true;
        w->show();
        QApplication::setActiveWindow(w.get());
        // A shortcut works only in the active window, so the key must wait until the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Shows that the handler ran: without it, a Ctrl+Q that did nothing would pass the Esc
        // case, where the window stays open anyway.
        bool asked = false;
        prompt.expectModal(QStringLiteral("frmGoodBye"), [&](QObject *o) {
            asked = true;
            auto *bye = qobject_cast<QDialog *>(o);
            bye->show();
            QApplication::setActiveWindow(bye);
            if (!QTest::qWaitForWindowActive(bye)) ADD_FAILURE() << "the good-bye window takes the keyboard";
            // Esc is pressed alone, the letter B together with Alt, as an access key needs it.
            QTest::keyClick(bye, c.key, c.key == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
            // An access key presses its button a moment later.
            EXPECT_TRUE(QTest::qWaitFor([bye] { return !bye->isVisible(); }, 30000));
            return bye->result();
        });
        QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(asked);
        EXPECT_EQ(w->isVisible(), !c.ends);
        // After Esc the window is still open and would ask again when it is closed.
        if (!c.ends) w->askOnClose = false;
    }
}

TEST_P(MainWindowTest, AHiddenItemIsAbsentAtTheNextStartAndItsCommandDoesNothing)
{
    addUser(QStringLiteral("counter"), QStringLiteral("pw"));
    {
        // The inner block ends the manager's window and form before the counter's window starts.
        // The form is built on that window, so it is declared after it and destroyed before it.
        auto boss = startFor(QStringLiteral("boss"), UserLevel::Manager);
        MenuRightsForm form(boss.get());
        form.userBox()->setText(QStringLiteral("counter"));
        // The user must be accepted before the grid is filled in.
        ASSERT_TRUE(form.validateUser());
        for (int r = 0; r < form.grid()->rowCount(); ++r)
            if (form.grid()->item(r, 1)->text() == QLatin1String("mnuabout"))
                form.grid()->item(r, 2)->setText(QStringLiteral(" y "));
        form.okButton()->click();
        // The user box is emptied by OK, so the next user has to be entered and validated afresh.
        EXPECT_TRUE(form.userBox()->text().isEmpty());
    }
    auto w = startFor(QStringLiteral("counter"), UserLevel::User);
    EXPECT_FALSE(w->menuItem(QStringLiteral("mnuabout"))->isVisible());
    EXPECT_FALSE(w->runCommand(QStringLiteral("mnuabout"))); // no frmabout expected by the script
    EXPECT_TRUE(w->isReachable(QStringLiteral("mnuexit")));
}

TEST_P(MainWindowTest, TheShortcutOfAnItemUnderAHiddenMenuOpensNothing)
{
    // Only the top menu is stored as hidden. mnuexit has no row of its own, and is out of reach
    // because the menu above it is hidden.
    saveMenuRights(conn(), QStringLiteral("counter"), {QStringLiteral("mnuMaster")});
    auto w = startFor(QStringLiteral("counter"), UserLevel::User);
    w->askOnClose = true; // a good-bye dialog would fail the script
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Refused in words, as an item taken away while logged on is.
    prompt.expectMessage(QStringLiteral("You are not allowed to use this option"));
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isReachable(QStringLiteral("mnuexit")));
    w->askOnClose = false;
}

TEST_P(MainWindowTest, AStoredNameInAnotherCaseHidesTheItem)
{
    // Upper case and a blank at the end, to show that stored names are compared without regard to
    // either.
    saveMenuRights(conn(), QStringLiteral("counter"), {QStringLiteral("MNUITEMMASTER ")});
    // A name the menus do not hold (a caption, a slip) is refused whole: nothing of the save is kept.
    EXPECT_THROW(saveMenuRights(conn(), QStringLiteral("counter"),
                                {QStringLiteral("mnusale"), QStringLiteral("nosuchitem")}),
                 AppError);
    auto w = startFor(QStringLiteral("counter"), UserLevel::User);
    // The first save must still hold after the refused one, so a refusal does not clear the rows
    // already there. mnusale was a good name in the refused list, and stays reachable because none
    // of that list was kept.
    EXPECT_FALSE(w->isReachable(QStringLiteral("mnuitemmaster")));
    EXPECT_TRUE(w->isReachable(QStringLiteral("mnusale")));
}

TEST_P(MainWindowTest, OnlyAManagerGetsTheRightsItemsBackAfterItsRows)
{
    // Both users get the same four rows, so the difference below comes from their level alone:
    // chief starts as Admin, boss as Manager.
    for (const char *user : {"boss", "chief"})
        saveMenuRights(conn(), QString::fromLatin1(user),
                       {QStringLiteral("mnuutil"), QStringLiteral("mnuuserrihgt"),
                        QStringLiteral("mnuusermaster"), QStringLiteral("mnuindex")});
    {
        auto admin = startFor(QStringLiteral("chief"), UserLevel::Admin);
        for (const char *n : {"mnuuserrihgt", "mnuusermaster", "mnuindex"})
            EXPECT_FALSE(admin->isReachable(QString::fromLatin1(n))) << n;
    }
    auto w = startFor(QStringLiteral("boss"), UserLevel::Manager);
    // These two come back for the Manager although the menu mnuutil is stored as hidden as well.
    // mnuindex, hidden by the same save, stays out of reach, so the whole menu is not given back.
    EXPECT_TRUE(w->isReachable(QStringLiteral("mnuuserrihgt")));
    EXPECT_TRUE(w->isReachable(QStringLiteral("mnuusermaster")));
    EXPECT_FALSE(w->isReachable(QStringLiteral("mnuindex")));
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuuserrihgt")));
    ASSERT_EQ(openWindows(*w), 1);
    // A second choice brings the same window forward.
    EXPECT_TRUE(w->runCommand(QStringLiteral("mnuuserrihgt")));
    EXPECT_EQ(openWindows(*w), 1);
}

TEST_P(MainWindowTest, EveryManagerCommandRefusesAUser)
{
    setSettingValue(QStringLiteral("syviewclmnu"), QStringLiteral("Y"));
    reloadTunVars(&conn());
    auto w = startFor(QStringLiteral("counter"), UserLevel::User);
    int gated = 0;
    // The menu table has no count; an entry with a null name ends it.
    for (const MenuEntry *e = menuTree(); e->name; ++e) {
        if (!e->manager) continue;
        ++gated;
        const QString name = QString::fromLatin1(e->name);
        prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
        // This command raises a second message after the first, so both must be expected before it
        // is run.
        if (name == QLatin1String("mnuruncommand"))
            prompt.expectMessage(QStringLiteral("ONLY USER HAVE RIGHT TO ACCESS THIS FILE"));
        EXPECT_FALSE(w->runCommand(name)) << e->name;
        EXPECT_TRUE(prompt.allAnswered()) << e->name;
        EXPECT_EQ(openWindows(*w), 0) << e->name;
    }
    // If no entry were marked for managers, the loop would check nothing and still pass.
    EXPECT_GT(gated, 0);
}

TEST_P(MainWindowTest, ValidatingASecondUserShowsAndStoresThatUsersOwnChoices)
{
    addUser(QStringLiteral("anna"), QStringLiteral("pw"));
    addUser(QStringLiteral("bert"), QStringLiteral("pw"));
    saveMenuRights(conn(), QStringLiteral("anna"), {QStringLiteral("mnusale")});
    saveMenuRights(conn(), QStringLiteral("bert"), {QStringLiteral("mnupurchase")});
    auto w = startFor(QStringLiteral("boss"), UserLevel::Manager);
    MenuRightsForm form(w.get());
    // Finds the item by its name in column 1 and answers the hide mark in column 2. "?" means the
    // item is not listed, which differs from the empty text of an item that is not hidden.
    auto hideOf = [&](const QString &name) {
        for (int r = 0; r < form.grid()->rowCount(); ++r)
            if (form.grid()->item(r, 1)->text() == name) return form.grid()->item(r, 2)->text();
        return QStringLiteral("?");
    };
    form.userBox()->setText(QStringLiteral("anna"));
    ASSERT_TRUE(form.validateUser());
    EXPECT_EQ(hideOf(QStringLiteral("mnusale")), QStringLiteral("Y"));
    form.userBox()->setText(QStringLiteral("bert"));
    ASSERT_TRUE(form.validateUser());
    // anna's "Y" must be gone from the grid once bert is validated, or OK would store her choice
    // under his name.
    EXPECT_EQ(hideOf(QStringLiteral("mnusale")), QString());
    EXPECT_EQ(hideOf(QStringLiteral("mnupurchase")), QStringLiteral("Y"));
    form.okButton()->click();
    EXPECT_EQ(hiddenMenuItems(conn(), QStringLiteral("bert")), QStringList{QStringLiteral("mnupurchase")});
    // Saving bert must leave the rows of anna as they were.
    EXPECT_EQ(hiddenMenuItems(conn(), QStringLiteral("anna")), QStringList{QStringLiteral("mnusale")});
    // The grid lists every item, separators included, and ends with a blank row.
    EXPECT_EQ(form.grid()->rowCount(), w->menuItems().size() + 1);
    // The first OK has emptied the user box, so a second one has no user to save for and asks for
    // the code.
    prompt.expectMessage(QStringLiteral("Enter User Code"));
    form.okButton()->click();
}

// Run with DRAV_SHOT=<file.png> under a real display to look at the frame as a new user sees it.
TEST_P(MainWindowTest, Screenshot)
{
    const QString file = qEnvironmentVariable("DRAV_SHOT");
    // Skipped unless a file is named, and run for one database kind only, so that other kinds do
    // not write over the same picture.
    if (file.isEmpty() || kind() != DbKind::Sqlite) GTEST_SKIP();
    auto w = startFor(QStringLiteral("boss"), UserLevel::Manager);
    w->resize(1100, 700);
    w->show();
    w->showStartPage();
    // Gives the window time to be laid out and painted before it is grabbed.
    QTest::qWait(300);
    w->grab().save(file);
    w->menuItem(QStringLiteral("mnuutil"))->menu()->popup(w->mapToGlobal(QPoint(300, 25)));
    QTest::qWait(300);
    // An open menu is a window of its own and is not in the picture of the frame, so it gets a
    // second file: frame.png is followed by frame.png.menu.png.
    w->menuItem(QStringLiteral("mnuutil"))->menu()->grab().save(file + QStringLiteral(".menu.png"));
}

// The start page's "Go For Item Expiry Report" runs the expired-items report's command.
TEST_P(MainWindowTest, TheExpiryLinkOpensTheExpiredItemsReport)
{
    auto w = startFor(QStringLiteral("boss"), UserLevel::Manager);
    int opened = 0;
    // The command is replaced by a counter, so the test sees that it was run without opening the
    // report.
    w->setCommand(QStringLiteral("mnuexpireditems"), [&opened] { ++opened; });
    StartPage *page = w->showStartPage();
    QLabel *link = page->expiryPanel()->reportLink();
    // Checked apart, because the signal emitted below would reach its receivers even from a
    // disabled label.
    EXPECT_TRUE(link->isEnabled());
    emit link->linkActivated(QStringLiteral("report"));
    EXPECT_EQ(opened, 1);
}

// TEST_P bodies run only for a fixture that has been given its parameters, here the database
// kinds.
DRAV_DB_TEST_KINDS(MainWindowTest);
