// A menu's Alt letter typed in a box that opens a list when it is left: the menu opens, the box's list does
// not, and the road back and forth through the menus leaves the box as it was typed.
#include "UiTest.h"
#include "WiringFixture.h"

#include "support/Rows.h"
#include "ui/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace drav;
using namespace drav::test;

namespace {

// A key as the keyboard gives it: to the open menu where there is one, else to the box with the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, key, mods);
    settle();
}

void type(const QString &text)
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    typeKeys(to, text);
    settle();
}

// The text the box or cell holds now: a cell's editor while it is open.
QString boxText(QWidget *box)
{
    if (auto *grid = qobject_cast<Grid *>(box)) {
        if (auto *editor = qobject_cast<QLineEdit *>(grid->activeEditor())) return editor->text();
        return grid->textMatrix(grid->row(), grid->col());
    }
    return qobject_cast<QLineEdit *>(box)->text();
}

} // namespace

TEST_P(WiringTest, AMenuKeyInABoxWithAListOpensTheMenuAndNeverTheList)
{
    window().showStartPage();
    showActive(&window());
    QAction *transactions = window().menuItem(QStringLiteral("mnutransactions"));
    QAction *financial = window().menuItem(QStringLiteral("mnufinancialreports"));
    ASSERT_TRUE(transactions && financial);
    // An item, so that the lines' item list has a row to show.
    rows::item(QStringLiteral("P1"))
        .set(QStringLiteral("name"), QStringLiteral("Paracetamol 500"))
        .insert(conn());
    const struct {
        const char *command;
        const char *box; // a box's name, or the lines' grid "fg1"
    } cases[] = {
        {"mnustockadjust", "TXTPARTY"},
        {"mnustockadjust", "fg1"},
        {"mnuchallanpur", "txtclient"},
        {"mnuchallanpur", "fg1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.box);
        const QList<QMdiSubWindow *> before = window().mdiArea()->subWindowList();
        ASSERT_TRUE(window().runCommand(QString::fromLatin1(c.command)));
        settle();
        QMdiSubWindow *front = window().mdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        QWidget *form = front->widget();
        press(Qt::Key_A, Qt::AltModifier);
        auto *box = form->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        if (qobject_cast<Grid *>(box)) {
            auto *grid = qobject_cast<Grid *>(box);
            grid->setCurrent(1, 0);
            grid->setFocus();
        }
        ASSERT_TRUE(box->isEnabled());
        box->setFocus();
        settle();
        type(QStringLiteral("x"));
        EXPECT_EQ(boxText(box), QStringLiteral("x"));

        // Any list the box opened here would be a question no script expects: the test fails on it.
        press(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(window().menuBar()->activeAction(), transactions);
        EXPECT_NE(QApplication::activePopupWidget(), nullptr);
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        type(QStringLiteral("t"));
        press(Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(window().menuBar()->activeAction(), financial);
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(boxText(box), QStringLiteral("xt"));
        EXPECT_EQ(window().mdiArea()->activeSubWindow(), front);

        // Left by Enter the box looks its text up as it always did.
        prompt.expectModal(QString(), [](QObject *) { return 0; });
        press(Qt::Key_Return);
        EXPECT_TRUE(prompt.allAnswered());
        closeNewWindows(before);
        settle();
    }
}
