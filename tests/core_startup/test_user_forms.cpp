/*
 * Drives the users form, the change-password form and the maintenance prompt with key presses,
 * clicks and typed codes, and checks what each lets the user do. The tests set app().userName and
 * app().userLevel before the form or gate that depends on them is used. Expected messages and
 * modals are queued on prompt before the call that raises them. For a maintenance command,
 * passMaintenancePrompt opens the modal, the queued handler enters a code and calls checkCanRun,
 * and the result it returns decides whether the command may run.
 */
#include "StartupFixture.h"

#include "admin/forms/MaintenanceGate.h"
#include "admin/forms/SmallForms.h"
#include "core/db/SchemaTypes.h"
#include "core/settings/InstallSettings.h"
#include "core/startup/Maintenance.h"
#include "shell/forms/MainWindow.h"
#include "shell/forms/UsersForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace drav;

class UserFormsTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        addUser(QStringLiteral("ASHA"), QStringLiteral("counter1"));
    }
    // Focus checks need an active window, as QApplication::focusWidget() is null without one. The
    // ASSERT here leaves only this helper, so a test that calls it goes on after a failure.
    static void activate(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_P(UserFormsTest, EnterWalksTheUsersFormAndTheUnchangedHintIsForEditingOnly)
{
    UsersForm form;
    activate(&form);
    form.addButton()->click();
    EXPECT_TRUE(form.passwordBox()->placeholderText().isEmpty()) << "a new user has no password to keep";
    ASSERT_EQ(QApplication::focusWidget(), form.userBox());
    QTest::keyClicks(form.userBox(), QStringLiteral("RAVI"));
    // Each Enter goes to whatever has the focus, so the walk is user, role, password, retype, and
    // one wrong step also shifts those after it.
    const QWidget *expected[] = {form.roleBox(), form.passwordBox(), form.retypeBox()};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The focus may move only after the key event is done, so pending events run before it is
        // checked.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
    form.cancelButton()->click();
    EXPECT_TRUE(form.passwordBox()->placeholderText().isEmpty());

    // Only editing a stored user shows the hint, since only then is there a password to leave as
    // it is; cancelling clears it again.
    form.loadUser(QStringLiteral("ASHA"));
    form.editButton()->click();
    EXPECT_EQ(form.passwordBox()->placeholderText(), QStringLiteral("(unchanged)"));
    form.cancelButton()->click();
    EXPECT_TRUE(form.passwordBox()->placeholderText().isEmpty());
}

TEST_P(UserFormsTest, ChangeOfPasswordForAnUnknownUserLeavesOnlyCancel)
{
    struct Case {
        const char *user;
        bool known;
    };
    for (const Case &c : {Case{"NOBODY", false}, Case{"ASHA", true}}) {
        app().userName = QString::fromLatin1(c.user);
        // Queued before the form is made, because the message comes from its constructor: the next
        // check finds it answered though the form was never shown.
        if (!c.known) prompt.expectMessage(QStringLiteral("Error No User Exists.."));
        ChangePasswordForm form;
        EXPECT_TRUE(prompt.allAnswered()) << c.user;
        // The list's type is spelled out because boxes and buttons are pointers to different
        // classes, from which no common type is deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{form.oldPasswordBox(), form.newPasswordBox(),
                                                           form.retypeBox(), form.saveButton()})
            EXPECT_EQ(w->isEnabled(), c.known) << c.user;
        EXPECT_TRUE(form.cancelButton()->isEnabled());
        // Taken from the schema rather than written as a number, so the check follows the column
        // if its size changes.
        const int width =
            SchemaRegistry::instance().column(QStringLiteral("userrole"), QStringLiteral("lpass"))->size;
        EXPECT_EQ(form.newPasswordBox()->maxLength(), width) << "the width of lpass";
        EXPECT_EQ(form.retypeBox()->maxLength(), width);
    }
}

// Each maintenance command opens the prompt in its own mode; the right code of that mode lets it run.
TEST_P(UserFormsTest, EachMaintenanceCommandAsksInItsMode)
{
    app().userName = QStringLiteral("MANAGER");
    app().userLevel = UserLevel::Manager;
    const int key = InstallSettings::load().maintenanceKey;
    struct Case {
        const char *command;
        bool challenge;
    };
    // The names are passed on exactly as written, including the space that ends "Change Item code
    // length in BillTr ".
    const Case cases[] = {{"mnuexpdata", false},
                          {"mnuclosingYear", false},
                          {"Change Item code and length", false},
                          {"Change Item code length in BillTr ", false},
                          {"Update MRP For Tax", true},
                          {"Import Medicines from Ze-Zeror", true},
                          {"F12", true}};
    for (const Case &c : cases) {
        EXPECT_EQ(maintenanceAsksChallenge(QString::fromLatin1(c.command)), c.challenge) << c.command;
        prompt.expectModal(QStringLiteral("FRMCHKRUN"), [&](QObject *o) {
            auto *p = qobject_cast<MaintenancePrompt *>(o);
            // isHidden() tells whether the label itself was hidden; isVisible() would also be
            // false just because the prompt is not on screen.
            EXPECT_EQ(!p->challengeLabel()->isHidden(), c.challenge) << c.command;
            // "mnuexpdata" takes the code made from today's date and the key, while "F12" takes
            // the one made from the number this prompt shows and the same key.
            const qint64 code = c.challenge ? challengeMaintenanceCode(p->challengeNumber(), key)
                                            : dailyMaintenanceCode(QDate::currentDate(), key);
            p->codeBox()->setText(QString::number(code));
            p->checkCanRun();
            return p->result();
        });
        EXPECT_TRUE(passMaintenancePrompt(QString::fromLatin1(c.command))) << c.command;
    }
    // Today's code is no answer to a challenge.
    prompt.expectModal(QStringLiteral("FRMCHKRUN"), [&](QObject *o) {
        auto *p = qobject_cast<MaintenancePrompt *>(o);
        p->codeBox()->setText(QString::number(dailyMaintenanceCode(QDate::currentDate(), key)));
        // Queued inside the handler, as the refusal is raised by checkCanRun while the prompt is
        // still open; reject then ends it as a user giving up would.
        prompt.expectMessage(QStringLiteral("Please type the correct password. Please specify the number "
                                            "displayed above to your administrator"));
        p->checkCanRun();
        p->reject();
        return p->result();
    });
    EXPECT_FALSE(passMaintenancePrompt(QStringLiteral("Update MRP For Tax")));
}

TEST_P(UserFormsTest, TheMenuAndHubGatesComeBeforeThePrompt)
{
    app().userName = QStringLiteral("ASHA");
    app().userLevel = UserLevel::User;
    // Only a message is queued, no modal: the user level is refused before a code is asked for.
    prompt.expectMessage(QStringLiteral("You need Manager password to access this option"));
    EXPECT_FALSE(passMaintenancePrompt(QStringLiteral("Change Item code and length")));

    app().userName = QStringLiteral("MANAGER");
    app().userLevel = UserLevel::Manager;
    MainWindow w;
    w.askOnClose = false;
    int ran = 0;
    // The callback stands in for the tool, and ran counts its runs, so the end of the test shows
    // that the right code leads to exactly one.
    registerMaintenanceTool(w, QStringLiteral("mnuexpdata"), [&] { ++ran; });
    const int key = InstallSettings::load().maintenanceKey;
    prompt.expectModal(QStringLiteral("FRMCHKRUN"), [&](QObject *o) {
        auto *p = qobject_cast<MaintenancePrompt *>(o);
        EXPECT_TRUE(p->challengeLabel()->isHidden()) << "Export Data asks today's code";
        // Leading spaces and a zero must not matter: a code of 4821 would be typed as "  04821"
        // and still pass.
        p->codeBox()->setText(QStringLiteral("  0") +
                              QString::number(dailyMaintenanceCode(QDate::currentDate(), key)));
        p->checkCanRun();
        return p->result();
    });
    EXPECT_TRUE(w.runCommand(QStringLiteral("mnuexpdata")));
    EXPECT_EQ(ran, 1);
}

DRAV_DB_TEST_KINDS(UserFormsTest);
