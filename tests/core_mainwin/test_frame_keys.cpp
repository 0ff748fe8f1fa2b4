#include "UiTest.h"
#include "core_rights/RightsFixture.h"

#include "core/Utility.h"
#include "core/startup/Passwords.h"
#include "shell/forms/MainWindow.h"
#include "shell/forms/StartPage.h"
#include "ui/keyboard/ProgramKeys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace drav;

namespace {

// A small entry form of a given size: a box and a button.
QWidget *entryForm(const QSize &size)
{
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(new QLineEdit(form));
    layout->addWidget(new QPushButton(QStringLiteral("&Go"), form));
    form->resize(size);
    return form;
}

} // namespace

class FrameKeysTest : public RightsTest {
protected:
    std::unique_ptr<MainWindow> frame()
    {
        logOnAs(QStringLiteral("counter"), UserLevel::Manager);
        auto w = std::make_unique<MainWindow>();
        w->askOnClose = false;
        w->resize(1024, 768);
        test::showActive(w.get());
        return w;
    }
    static QRect area(MainWindow &w) { return w.mdiArea()->viewport()->rect(); }
};

// The second and third window used to open at x=1114 and y=738, past the screen; Cascade shrank them.
TEST_P(FrameKeysTest, NewWindowsOpenInsideTheAreaAndCascadeKeepsTheirSizes)
{
    auto w = frame();
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 8; ++i) {
        subs << w->showChild(entryForm(QSize(560, 380)));
        test::settle();
        EXPECT_TRUE(area(*w).contains(subs.last()->geometry()))
            << "window " << i << " at " << subs.last()->geometry().x() << "," << subs.last()->geometry().y();
    }
    // Larger than the area: shrunk to it, never past its edge.
    QMdiSubWindow *big = w->showChild(entryForm(QSize(1400, 900)));
    test::settle();
    EXPECT_TRUE(area(*w).contains(big->geometry()));
    big->close();
    QList<QSize> sizes;
    for (QMdiSubWindow *s : subs)
        sizes << s->size();
    ASSERT_TRUE(w->runCommand(QStringLiteral("mnucascade")));
    test::settle();
    for (int i = 0; i < subs.size(); ++i) {
        EXPECT_EQ(subs[i]->size(), sizes[i]);
        EXPECT_TRUE(area(*w).contains(subs[i]->geometry()));
    }
}

// A frame whose lower edge lies past the screen (its title bar added to a height set to the screen's): each
// new window, stepped down or not, stays wholly on the screen, and one taller than the part on the screen
// shrinks to it, so no lower rows are lost under the screen's edge.
TEST_P(FrameKeysTest, NewWindowsStayWhollyOnTheScreen)
{
    auto w = frame();
    const QRect screen = w->screen()->availableGeometry();
    w->setGeometry(screen.x(), screen.y(), std::min(screen.width(), 1024), screen.height() + 120);
    test::settle();
    ASSERT_GT(w->mdiArea()->viewport()->mapToGlobal(area(*w).bottomLeft()).y(), screen.bottom());
    QList<QMdiSubWindow *> subs;
    for (int i = 0; i < 3; ++i) {
        subs << w->showChild(entryForm(QSize(area(*w).width() - 100, screen.height() - 200)));
        subs << w->showChild(entryForm(QSize(400, 300)));
    }
    subs << w->showChild(entryForm(QSize(900, screen.height() + 400)));
    test::settle();
    for (QMdiSubWindow *sub : subs) {
        const QRect global(sub->mapToGlobal(QPoint()), sub->size());
        EXPECT_TRUE(screen.contains(global))
            << global.x() << "," << global.y() << " " << global.width() << "x" << global.height();
    }
    ASSERT_TRUE(w->runCommand(QStringLiteral("mnucascade")));
    test::settle();
    for (QMdiSubWindow *sub : subs)
        EXPECT_TRUE(screen.contains(QRect(sub->mapToGlobal(QPoint()), sub->size())));
}

TEST_P(FrameKeysTest, EscClosesAFrameChildAndTheKeyboardStaysInTheFrame)
{
    auto w = frame();
    QMdiSubWindow *first = w->showChild(entryForm(QSize(300, 200)));
    QMdiSubWindow *second = w->showChild(entryForm(QSize(300, 200)));
    test::settle();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    ASSERT_TRUE(second->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Escape);
    test::settle();
    EXPECT_FALSE(w->mdiArea()->subWindowList().contains(second));
    EXPECT_TRUE(w->mdiArea()->subWindowList().contains(first));
}

// A window brought forward from the Windows List whose control went away starts at its first control.
TEST_P(FrameKeysTest, AWindowBroughtForwardHasAFocusedControl)
{
    auto w = frame();
    QMdiSubWindow *first = w->showChild(entryForm(QSize(300, 200)));
    test::settle();
    auto *go = first->widget()->findChild<QPushButton *>();
    go->setFocus();
    test::settle();
    QMdiSubWindow *second = w->showChild(entryForm(QSize(300, 200)));
    test::settle();
    go->hide();
    w->mdiArea()->setActiveSubWindow(first);
    test::settle();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus, first->widget()->findChild<QLineEdit *>());
    EXPECT_TRUE(second->isVisible());
}

TEST_P(FrameKeysTest, TheStartPageOutlivesCtrlWAndEsc)
{
    auto w = frame();
    StartPage *page = w->showStartPage();
    test::settle();
    auto *sub = qobject_cast<QMdiSubWindow *>(page->parentWidget());
    ASSERT_TRUE(sub);
    w->mdiArea()->setActiveSubWindow(sub);
    test::settle();
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : sub;
    QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Escape);
    sub->close();
    test::settle();
    EXPECT_EQ(w->startPage(), page);
    EXPECT_TRUE(sub->isVisible());
}

namespace {

// How a clerk opens the frame's menus from a box: by a menu's Alt letter, by F10, or by Alt pressed alone.
enum class MenuWay { AltLetter, F10, AltAlone };

void openMenu(QWidget *box, MenuWay way, Qt::Key letter)
{
    if (way == MenuWay::AltLetter) {
        QTest::keyClick(box, letter, Qt::AltModifier);
    } else if (way == MenuWay::F10) {
        QTest::keyClick(box, Qt::Key_F10);
    } else {
        QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(box, Qt::Key_Alt, Qt::NoModifier);
    }
    test::settle();
}

} // namespace

// One Esc closes a menu and hands the keyboard back to the box that had it: what is typed next lands in the
// box ("t" used to open the Transactions menu from the bar, which kept the keyboard without showing it).
// After menus opened and closed one after another, too.
TEST_P(FrameKeysTest, EscOnAMenuHandsTheKeyboardBackToTheBox)
{
    struct Row {
        const char *what;
        MenuWay way;
        QList<Qt::Key> letters; // the menus opened one after another
        int rights = 0;         // Right presses in each open menu, each opening the next menu
    };
    const QList<Row> rows = {
        {"Alt+M", MenuWay::AltLetter, {Qt::Key_M}},
        {"six menus by their letters",
         MenuWay::AltLetter,
         {Qt::Key_M, Qt::Key_T, Qt::Key_F, Qt::Key_I, Qt::Key_U, Qt::Key_M}},
        {"F10", MenuWay::F10, {Qt::Key_F10}},
        {"F10 six times", MenuWay::F10, QList<Qt::Key>(6, Qt::Key_F10)},
        {"Alt alone", MenuWay::AltAlone, {Qt::Key_Alt}},
        {"Alt+M, then two menus to the right", MenuWay::AltLetter, {Qt::Key_M}, 2},
    };
    auto w = frame();
    QMdiSubWindow *sub = w->showChild(entryForm(QSize(300, 200)));
    test::settle();
    auto *box = sub->widget()->findChild<QLineEdit *>();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        box->clear();
        box->setFocus();
        test::settle();
        for (const Qt::Key letter : r.letters) {
            openMenu(QApplication::focusWidget(), r.way, letter);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "a menu opens";
            for (int i = 0; i < r.rights; ++i) {
                QTest::keyClick(menu, Qt::Key_Right);
                test::settle();
                ASSERT_NE(QApplication::activePopupWidget(), menu) << "the next menu opens";
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
            }
            QTest::keyClick(menu, Qt::Key_Escape);
            // At once, as a scanner's next key comes: nothing queued runs first.
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), box) << "the keyboard is back in the box";
            test::settle();
        }
        test::typeKeys(nullptr, QStringLiteral("Zt"));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opens from the bar";
        EXPECT_EQ(box->text(), QStringLiteral("Zt"));
        if (QWidget *open = QApplication::activePopupWidget()) open->close();
    }
}

// Change Password is a menu item with a key of its own, for every user, not only the start page's link.
TEST_P(FrameKeysTest, CtrlShiftPChangesTheUsersOwnPassword)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("first1"));
    auto w = frame();
    logOnAs(QStringLiteral("clerk"), UserLevel::User);
    w->applyMenuRights();
    QAction *item = w->menuItem(QStringLiteral("mnuchangepassword"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Change Password"));
    EXPECT_TRUE(w->isReachable(QStringLiteral("mnuchangepassword")));
    bool opened = false;
    prompt.expectModal(QStringLiteral("frmchangepassword"), [&](QObject *form) {
        opened = true;
        auto *dialog = qobject_cast<QWidget *>(form);
        test::showActive(dialog);
        dialog->findChildren<QLineEdit *>().first()->setFocus();
        // Old, new and re-typed, Enter moving box to box and then pressing Save.
        test::typeKeys(nullptr, QStringLiteral("first1\rsecond2\rsecond2\r\r"));
        return 0;
    });
    prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
    QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    test::settle();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompt.allAnswered());
    auto rs = conn().run(QStringLiteral("select lpass from userrole where username = ?"), {"clerk"});
    ASSERT_TRUE(rs.next());
    const QString stored = toText(rs.value(0));
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("second2")));
}

DRAV_DB_TEST_KINDS(FrameKeysTest);
