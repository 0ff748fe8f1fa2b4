#include "UiTest.h"
#include "core_rights/RightsFixture.h"

#include "admin/forms/SettingsForm.h"
#include "core/db/DbAccess.h"
#include "core/rights/Rights.h"
#include "shell/forms/MainWindow.h"
#include "shell/forms/MenuRightsForm.h"
#include "shell/forms/SecurityRightsForm.h"
#include "shell/forms/UsersForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace drav;
using drav::test::settle;
using drav::test::typeKeys;

class ScreenKeysTest : public RightsTest {
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        logOnAs(QStringLiteral("boss"), UserLevel::Manager);
    }
    static void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        drav::test::waitForButtonClicks();
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
};

// The users form from the keyboard alone: Enter moves through Role and both passwords, the new user's
// password follows the rule of Change Password, and Esc asks before an entry is dropped.
TEST_P(ScreenKeysTest, TheUsersFormIsFinishedFromTheKeyboard)
{
    UsersForm form;
    test::showActive(&form);
    press(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(focused(), form.userBox());
    typeKeys(nullptr, QStringLiteral("CLERK\r"));
    EXPECT_EQ(focused(), form.roleBox());
    typeKeys(nullptr, QStringLiteral("\r"));
    ASSERT_EQ(focused(), form.passwordBox());
    typeKeys(nullptr, QStringLiteral("abcd\rabcd\r"));
    EXPECT_EQ(form.passwordBox()->text(), QStringLiteral("abcd"));
    EXPECT_EQ(form.retypeBox()->text(), QStringLiteral("abcd"));
    prompt.expectMessage(QStringLiteral("Password minimum length is 5"));
    prompt.expectMessage(QStringLiteral("Data not saved"));
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(scalar("select count(*) from userrole where username = 'CLERK'"), 0);
    EXPECT_TRUE(prompt.allAnswered());

    form.passwordBox()->setFocus();
    typeKeys(nullptr, QStringLiteral("abcde\r"));
    typeKeys(nullptr, QStringLiteral("abcde\r"));
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(scalar("select count(*) from userrole where username = 'CLERK'"), 1);

    // An edit under way: Esc asks; Cancel goes back to it, No leaves without saving.
    press(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(form.saveButtons()->isVisible());
    form.rateChangeBox()->setFocus();
    press(Qt::Key_Space);
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
    press(Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.saveButtons()->isVisible());
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::No);
    press(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(scalar("select ratechange from userrole where username = 'CLERK'"), 0);
}

// System Tuning: typing on a value starts its edit and Esc gives the edit up, Tab reaches the Find box, Enter
// there finds, and Esc asks before typed values are dropped.
TEST_P(ScreenKeysTest, SystemTuningIsFinishedFromTheKeyboard)
{
    SettingsForm form;
    test::showActive(&form);
    // The heads are words, not the column names.
    auto *list = form.findChild<QTableWidget *>(QStringLiteral("DataGrid1"));
    ASSERT_TRUE(list);
    QStringList heads;
    for (int c = 0; c < list->columnCount(); ++c)
        heads << list->horizontalHeaderItem(c)->text();
    EXPECT_EQ(heads, (QStringList{"Code", "Description", "Value"}));
    form.grid()->setFocus();
    form.grid()->setCurrentCell(0, 2);
    const QString value = form.grid()->item(0, 2)->text();
    typeKeys(nullptr, QStringLiteral("zz"));
    EXPECT_NE(focused(), form.grid()); // the value's editor took the keys
    press(Qt::Key_Escape);
    EXPECT_EQ(focused(), form.grid());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.grid()->item(0, 2)->text(), value);
    EXPECT_TRUE(form.edits().isEmpty());
    typeKeys(nullptr, QStringLiteral("\t"));
    ASSERT_EQ(focused(), form.findBox());
    typeKeys(nullptr, QStringLiteral("syexpdays\r"));
    const int row = form.grid()->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(form.grid()->item(row, 0)->text().trimmed().toLower(), QStringLiteral("syexpdays"));
    EXPECT_TRUE(form.isVisible());

    form.grid()->item(row, 2)->setText(QStringLiteral("77"));
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Cancel);
    press(Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    prompt.expectMessage(QStringLiteral("Do you want to save data"), Answer::Yes);
    press(Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(settingValueFrom(conn(), QStringLiteral("syexpdays"), {}), QStringLiteral("77"));
}

// User Menu Options: captions as the menu shows them, Tab leaves the list, OK and Cancel have access keys.
TEST_P(ScreenKeysTest, UserMenuOptionsIsFinishedFromTheKeyboard)
{
    MainWindow window;
    window.askOnClose = false;
    MenuRightsForm form(&window);
    test::showActive(&form);
    for (int r = 0; r < form.grid()->rowCount(); ++r) {
        const QTableWidgetItem *cell = form.grid()->item(r, 0);
        if (!cell) continue;
        const QString caption = cell->text();
        EXPECT_FALSE(caption.contains(QLatin1Char('&')) && !caption.contains(QLatin1String(" & ")))
            << caption.toStdString();
    }
    EXPECT_GT(form.height(), 500);
    form.grid()->setFocus();
    settle();
    typeKeys(nullptr, QStringLiteral("\t"));
    EXPECT_FALSE(form.grid()->hasFocus());
    EXPECT_EQ(QKeySequence::mnemonic(form.okButton()->text()), QKeySequence(Qt::ALT | Qt::Key_O));
    QStringList keys;
    for (const QPushButton *b : form.findChildren<QPushButton *>())
        keys << QKeySequence::mnemonic(b->text()).toString();
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::ALT | Qt::Key_C).toString()));
}

// User Menu Options opened from the Utilities menu by keys, or by its command, takes a user's code typed at
// once with the opening, before the window has settled: the code is in its user box and Enter shows the
// menu items hidden from that user.
TEST_P(ScreenKeysTest, UserMenuOptionsTakesAUserCodeTypedAsItOpens)
{
    addUser(QStringLiteral("clerk"), QStringLiteral("pw"));
    const QStringList hidden{QStringLiteral("mnuitemmaster"), QStringLiteral("mnucash")};
    saveMenuRights(conn(), QStringLiteral("clerk"), hidden);
    MainWindow window;
    window.askOnClose = false;
    window.resize(1024, 768);
    drav::test::showActive(&window);

    enum class Open { MenuTyped, MenuTypedAhead, Command };
    for (const auto &[way, open] : {std::pair{"menu, typed at once", Open::MenuTyped},
                                    std::pair{"menu, typed ahead", Open::MenuTypedAhead},
                                    std::pair{"command, typed at once", Open::Command}}) {
        SCOPED_TRACE(way);
        if (open == Open::Command) {
            ASSERT_TRUE(window.runCommand(QStringLiteral("mnuuserrihgt")));
        } else {
            // Utilities, Security Settings, its second item; Enter there opens the window.
            QWidget *at = QApplication::focusWidget();
            QTest::keyClick(at ? at : &window, Qt::Key_U, Qt::AltModifier);
            settle();
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, Qt::Key_S);
            settle();
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            if (!menu->activeAction()) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_NE(menu->activeAction(), nullptr);
            ASSERT_EQ(menu->activeAction()->objectName(), QStringLiteral("mnuuserrihgt"));
            QTest::keyClick(menu, Qt::Key_Return);
        }
        if (open == Open::MenuTypedAhead)
            drav::test::typeAhead(&window, QStringLiteral("clerk\r"));
        else
            typeKeys(nullptr, QStringLiteral("clerk\r"));
        QPointer<MenuRightsForm> form = window.findChild<MenuRightsForm *>();
        ASSERT_FALSE(form.isNull());
        QStringList marked;
        const auto readMarks = [&] {
            marked.clear();
            for (int r = 0; r < form->grid()->rowCount(); ++r)
                if (form->grid()->item(r, 2)->text() == QLatin1String("Y"))
                    marked << form->grid()->item(r, 1)->text().toLower();
            return !marked.isEmpty();
        };
        EXPECT_TRUE(drav::test::runUntil(readMarks));
        EXPECT_EQ(form->userBox()->text(), QStringLiteral("clerk"));
        marked.sort();
        EXPECT_EQ(marked, (QStringList{QStringLiteral("mnucash"), QStringLiteral("mnuitemmaster")}));
        form->parentWidget()->close();
        EXPECT_TRUE(drav::test::runUntil([&] { return form.isNull(); }));
    }
}

// Rights of Users: Show and Save have keys of their own; after Show the boxes follow, Space ticks them.
TEST_P(ScreenKeysTest, RightsOfUsersIsFinishedFromTheKeyboard)
{
    conn().execute(QStringLiteral("insert into userrole (username, role) values ('CLERK', 'USER')"));
    SecurityRightsForm form;
    test::showActive(&form);
    EXPECT_NE(QKeySequence::mnemonic(form.showButton()->text()),
              QKeySequence::mnemonic(form.saveButton()->text()));
    form.userBox()->setFocus();
    typeKeys(nullptr, QStringLiteral("CLERK"));
    press(QKeySequence::mnemonic(form.showButton()->text())[0].key(), Qt::AltModifier);
    auto *first = qobject_cast<QCheckBox *>(focused());
    ASSERT_TRUE(first);
    const bool was = first->isChecked();
    press(Qt::Key_Space);
    EXPECT_NE(first->isChecked(), was);
    typeKeys(nullptr, QStringLiteral("\t"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(focused()));
    EXPECT_NE(focused(), first);
}

DRAV_DB_TEST_KINDS(ScreenKeysTest);
