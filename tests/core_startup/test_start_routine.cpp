#include "admin/forms/ConnectionSettingsForm.h"
#include "admin/forms/SmallForms.h"
#include "app/StartRoutine.h"
#include "billing/forms/SaleBillForm.h"
#include "core/AppState.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/ConnectionFile.h"
#include "core/startup/InstallSettings.h"
#include "core/startup/Prepare.h"
#include "masters/forms/MasterForm.h"
#include "shell/forms/LoginForm.h"
#include "shell/forms/MainWindow.h"
#include "support/DbTest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <sys/stat.h>

using namespace drav;
using namespace drav::test;

class StartRoutineTest : public DbTest {
protected:
    // Logs the default manager on through the dialog, with real keys.
    void expectLogOn()
    {
        prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
            auto *login = static_cast<LoginForm *>(f);
            login->show();
            QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
            QTest::keyClick(login->userBox(), Qt::Key_Return);
            QTest::keyClicks(login->passwordBox(), InstallSettings::defaultManagerPassword().toLower());
            QTest::keyClick(login->passwordBox(), Qt::Key_Return);
            return login->result();
        });
    }
    // Quits the log-on dialog.
    void expectLogOnQuit()
    {
        prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
            auto *login = static_cast<LoginForm *>(f);
            login->show();
            QTest::mouseClick(login->quitButton(), Qt::LeftButton);
            return login->result();
        });
    }
    // Answers the change of the initial manager password with real keys; a second new password when the
    // first is refused.
    void expectInitialChange(const QStringList &newPasswords)
    {
        prompt.expectModal(QStringLiteral("frmchangepassword"), [newPasswords](QObject *f) {
            auto *form = static_cast<ChangePasswordForm *>(f);
            form->show();
            for (const QString &pw : newPasswords) {
                for (QLineEdit *e : {form->oldPasswordBox(), form->newPasswordBox(), form->retypeBox()})
                    e->clear();
                QTest::keyClicks(form->oldPasswordBox(), InstallSettings::defaultManagerPassword());
                QTest::keyClick(form->oldPasswordBox(), Qt::Key_Return);
                QTest::keyClicks(form->newPasswordBox(), pw);
                QTest::keyClick(form->newPasswordBox(), Qt::Key_Return);
                QTest::keyClicks(form->retypeBox(), pw);
                QTest::keyClick(form->retypeBox(), Qt::Key_Return);
                EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->saveButton()))
                    << "Enter moves from box to box, then to Save";
                QTest::keyClick(form->saveButton(), Qt::Key_Return);
            }
            return form->result();
        });
    }
};

TEST_P(StartRoutineTest, FromNothingToTheMainWindow)
{
    if (kind() == DbKind::Sqlite) {
        // First start: the connection form offers SQLite in the application folder; Save is enough.
        prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [](QObject *f) {
            auto *form = static_cast<ConnectionSettingsForm *>(f);
            form->show();
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Connection to Chemist Settings"));
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            return form->result();
        });
    } else {
        writeConnectionFile(connectionFilePath(), connSpec());
    }
    expectLogOn();
    // The initial manager password is the same everywhere: it is changed before the main window opens.
    expectInitialChange({InstallSettings::defaultManagerPassword().toLower(), QStringLiteral("Pharma7")});
    prompt.expectMessage(QStringLiteral("The new password must differ from the initial manager password."));
    prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
    // A desktop's usual umask: the start routine makes every file written from then on private.
    const mode_t umaskBefore = ::umask(022);
    StartedProgram started = runStartRoutine();
    const mode_t startUmask = ::umask(umaskBefore);
    EXPECT_EQ(startUmask, mode_t(077));
    ASSERT_TRUE(started.window);
    started.window->askOnClose = false;
    EXPECT_EQ(started.window->windowTitle(),
              QStringLiteral("DRAVOLIN ") + settingValue(QStringLiteral("syhead1")).trimmed());
    EXPECT_EQ(app().userLevel, QStringLiteral("MANAGER"));
    EXPECT_EQ(app().sessionId, QStringLiteral("S0000002"));
    EXPECT_TRUE(QFile::exists(connectionFilePath()));
    if (kind() == DbKind::Sqlite) {
        EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/dravolin.db")));
    }
    // No password is written anywhere in the application folder.
    for (const QString &name :
         {QStringLiteral("DRAVCONN.txt"), QStringLiteral("Error.txt"), QStringLiteral("Query.txt")}) {
        QFile f(home() + QLatin1Char('/') + name);
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().toUpper().contains(InstallSettings::defaultManagerPassword().toUtf8()))
                << name.toStdString();
        }
    }
    SqlResult r = started.conn->run(QStringLiteral("select count(*) from ccounter"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 12);
}

// Masters > "Item Master" (Ctrl+M) is bound by the program's own start: each use opens a new item master
// with every field of the item, its tax and GST rates and HSN code among them.
TEST_P(StartRoutineTest, TheItemMasterOpensFromTheMastersMenu)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    expectLogOn();
    expectInitialChange({QStringLiteral("Pharma7")});
    prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
    StartedProgram started = runStartRoutine();
    ASSERT_TRUE(started.window);
    started.window->askOnClose = false;
    QAction *item = started.window->menuItem(QStringLiteral("mnuitemmaster"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text().remove(QLatin1Char('&')), QStringLiteral("Item Master"));
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    item->trigger();
    item->trigger();
    const QList<MasterForm *> forms = started.window->findChildren<MasterForm *>();
    ASSERT_EQ(forms.size(), 2) << "a new one per use";
    for (MasterForm *form : forms) {
        EXPECT_EQ(form->tag(), QStringLiteral("ITEMMAST"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Item Master"));
        for (const char *column : {"prate", "unit", "shelf", "taxp", "CGSTPER", "SGSTPER", "IGSTPER",
                                   "GST_HSNO", "surchtaxp", "reorder", "notinuse", "fixper", "MRPIncludeTax"})
            EXPECT_TRUE(form->control(QString::fromLatin1(column))) << column;
    }
}

TEST_P(StartRoutineTest, CancellingTheInitialPasswordChangeEndsTheProgram)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    expectLogOn();
    prompt.expectModal(QStringLiteral("frmchangepassword"), [](QObject *f) {
        auto *form = static_cast<ChangePasswordForm *>(f);
        form->show();
        QTest::keyClick(form->oldPasswordBox(), Qt::Key_Escape);
        return form->result();
    });
    StartedProgram started = runStartRoutine();
    EXPECT_FALSE(started.window);
    EXPECT_EQ(app().conn, nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ccounter")), 0) << "nothing after the log-on ran";
}

TEST_P(StartRoutineTest, AManagerRestoredOnAnExistingDatabaseLogsOnWithAOneTimePassword)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    expectQuiet(prepareDatabase(conn()));
    conn().execute(QStringLiteral("update userrole set role = 'USER'"));
    prompt.expectMessage(QStringLiteral("with a one-time password written to ") + InstallSettings::path());
    // The initial password everyone knows does not open it; the one-time one from the file does.
    prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
        auto *login = static_cast<LoginForm *>(f);
        login->show();
        QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
        QTest::keyClick(login->userBox(), Qt::Key_Return);
        QTest::keyClicks(login->passwordBox(), InstallSettings::load().oneTimePassword);
        QTest::keyClick(login->passwordBox(), Qt::Key_Return);
        return login->result();
    });
    prompt.expectModal(QStringLiteral("frmchangepassword"), [](QObject *f) {
        auto *form = static_cast<ChangePasswordForm *>(f);
        form->show();
        QTest::keyClicks(form->oldPasswordBox(), InstallSettings::load().oneTimePassword);
        QTest::keyClick(form->oldPasswordBox(), Qt::Key_Return);
        QTest::keyClicks(form->newPasswordBox(), QStringLiteral("Pharma7"));
        QTest::keyClick(form->newPasswordBox(), Qt::Key_Return);
        QTest::keyClicks(form->retypeBox(), QStringLiteral("Pharma7"));
        QTest::keyClick(form->retypeBox(), Qt::Key_Return);
        QTest::keyClick(form->saveButton(), Qt::Key_Return);
        return form->result();
    });
    prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
    StartedProgram started = runStartRoutine();
    ASSERT_TRUE(started.window);
    started.window->askOnClose = false;
    EXPECT_EQ(app().userLevel, QStringLiteral("MANAGER"));
    EXPECT_TRUE(InstallSettings::load().oneTimePassword.isEmpty()) << "a used one-time password is dropped";
}

TEST_P(StartRoutineTest, ClosingTheConnectionFormWithoutSavingEndsTheProgram)
{
    prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [](QObject *) { return 0; });
    prompt.expectMessage(QStringLiteral("File not found"));
    prompt.expectMessage(QStringLiteral("Sorry Could Not connect to DravistShop"));
    StartedProgram started = runStartRoutine();
    EXPECT_FALSE(started.window);
    EXPECT_FALSE(QFile::exists(connectionFilePath()));
}

TEST_P(StartRoutineTest, QuittingTheLogOnEndsBeforeAnyDefaultData)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    expectLogOnQuit();
    StartedProgram started = runStartRoutine();
    EXPECT_FALSE(started.window);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ccounter")), 0);
}

// A setting stored twice is offered for reset first, before what the start has to tell.
TEST_P(StartRoutineTest, ARepeatedSettingIsOfferedBeforeTheNotesOfTheStart)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    expectQuiet(prepareDatabase(conn()));
    conn().execute(QStringLiteral("update userrole set role = 'USER'"));
    conn().execute(
        QStringLiteral("insert into systun (code, descr, value) values (' syhead1 ', 'copy', 'X')"));
    prompt.expectMessage(QStringLiteral("The following code is repeated in System Tunning ("), Answer::Yes)
        .expectMessage(QStringLiteral("with a one-time password written to "));
    expectLogOnQuit();
    StartedProgram started = runStartRoutine();
    EXPECT_FALSE(started.window);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from systun where lower(trim(code)) = 'syhead1'")), 1);
}

TEST_P(StartRoutineTest, APostgresPasswordGoesToThePgpassFileOnly)
{
    ConnectionSettingsForm form;
    form.show();
    form.postgresOption()->setChecked(true);
    form.hostBox()->setText(QStringLiteral("dbserver"));
    form.databaseBox()->setText(QStringLiteral("shop"));
    form.userBox()->setText(QStringLiteral("pharmacy"));
    form.passwordBox()->setText(QStringLiteral("Pa:ss"));
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QFile conn(connectionFilePath());
    ASSERT_TRUE(conn.open(QIODevice::ReadOnly));
    const QByteArray line = conn.readAll();
    EXPECT_TRUE(line.contains("dbname='shop'"));
    EXPECT_TRUE(line.contains("||POSTGRES"));
    EXPECT_FALSE(line.contains("Pa:ss"));
    QFile pgpass(pgPassFilePath());
    ASSERT_TRUE(pgpass.open(QIODevice::ReadOnly));
    EXPECT_EQ(pgpass.readAll(), QByteArray("dbserver:5432:shop:pharmacy:Pa\\:ss\n"));
    EXPECT_EQ(pgpass.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// The main menu's shortcuts answer while a child window has the keyboard, on the real frame with the
// commands the start routine binds; the window's own keys and a text box's editing keys stay its own.
TEST_P(StartRoutineTest, MenuShortcutsAnswerInAChildWindowWhoseOwnKeysStillWin)
{
    writeConnectionFile(connectionFilePath(), connSpec());
    expectLogOn();
    expectInitialChange({QStringLiteral("Pharma7")});
    prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
    StartedProgram started = runStartRoutine();
    ASSERT_TRUE(started.window);
    MainWindow &frame = *started.window;
    frame.askOnClose = false;
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    const auto saleForms = [&] {
        QList<SaleBillForm *> out;
        for (QMdiSubWindow *w : frame.mdiArea()->subWindowList())
            if (auto *f = qobject_cast<SaleBillForm *>(w->widget())) out << f;
        return out;
    };
    const auto press = [&](int key, Qt::KeyboardModifiers mods) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget *>(&frame), Qt::Key(key), mods);
        settle();
    };

    // From the frame: Ctrl+S opens the cash sale, which takes the keyboard; F2 starts a bill.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(saleForms().size(), 1);
    SaleBillForm *cash = saleForms().first();
    ASSERT_TRUE(cash->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_F2, Qt::NoModifier);
    auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(name && cash->isAncestorOf(name));
    QTest::keyClicks(name, QStringLiteral("Meena"));

    // A text box's own editing key: Ctrl+A selects its text, the counter sale stays closed.
    const int before = int(frame.mdiArea()->subWindowList().size());
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(name->selectedText(), QStringLiteral("Meena"));
    EXPECT_EQ(int(frame.mdiArea()->subWindowList().size()), before);
    // The form's own Ctrl+F3 on a new cash bill makes it a credit bill, and "Credit Sale Return" stays shut.
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(int(frame.mdiArea()->subWindowList().size()), before);
    EXPECT_EQ(frame.mdiArea()->activeSubWindow()->widget(), cash);

    // Ctrl+E is the menu's "Credit Sale", even in a text box where it would move the caret.
    name->setFocus();
    press(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(saleForms().size(), 2);
    SaleBillForm *credit = saleForms().last();
    EXPECT_EQ(credit->typeOfSale(), QStringLiteral("CREDIT"));
    EXPECT_EQ(frame.mdiArea()->activeSubWindow()->widget(), credit);
    EXPECT_EQ(name->text(), QStringLiteral("Meena"));
    EXPECT_TRUE(prompt.allAnswered());
}

DRAV_DB_TEST_KINDS(StartRoutineTest);
