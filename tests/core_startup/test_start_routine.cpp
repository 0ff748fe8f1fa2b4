#include "StartRoutineFixture.h"

#include "billing/forms/SaleBillForm.h"
#include "core/links/HospConn.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Prepare.h"
#include "masters/forms/MasterForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>
#include <sys/stat.h>

using namespace drav;
using namespace drav::test;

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
    EXPECT_EQ(app().userLevel, UserLevel::Manager);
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
    ASSERT_EQ(forms.size(), 1) << "used again, the open one comes to the front";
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
        return pressEnterToLogOn(login);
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
    EXPECT_EQ(app().userLevel, UserLevel::Manager);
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

// A first connection that fails (a mistyped database, a server that is down) leaves no connection file: the
// form says why and stays with the fields as typed, and the next Save that works goes on to the log-on.
TEST_P(StartRoutineTest, AFailedFirstConnectionWritesNothingAndIsTriedAgainFromTheForm)
{
    StartedProgram started = startAfterAFailedConnection(false);
    ASSERT_TRUE(started.window);
    expectFileOfTheTestDatabase(*started.conn);
}

// A connection file whose connection fails at a later start (the server moved, the file was written by an
// older release before its connection worked) does not lock the PC out: the form opens with its fields.
TEST_P(StartRoutineTest, AConnectionFileThatFailsOpensTheFormWithItsFields)
{
    StartedProgram started = startAfterAFailedConnection(true);
    ASSERT_TRUE(started.window);
    expectFileOfTheTestDatabase(*started.conn);
}

// The shared connection comes back by itself after its server session ended (an idle timeout, a dropped
// link): the next action works without a restart of the program.
TEST_P(StartRoutineTest, TheSharedConnectionComesBackAfterItsSessionEnds)
{
    if (kind() != DbKind::Postgres) GTEST_SKIP() << "an SQLite file has no session to lose";
    writeConnectionFile(connectionFilePath(), connSpec());
    // At the log-on the start routine's own connection is open: its session is ended from another.
    prompt.expectModal(QStringLiteral("LoginFrm"), [this](QObject *f) {
        Connection &shared = *app().conn;
        const int before = sessionPid(shared);
        endSession(connSpec(), before);
        EXPECT_NE(sessionPid(shared), before) << "the next statement runs on a new session";
        auto *login = static_cast<LoginForm *>(f);
        login->show();
        QTest::mouseClick(login->quitButton(), Qt::LeftButton);
        return login->result();
    });
    StartedProgram started = runStartRoutine();
    EXPECT_FALSE(started.window);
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

// The hospital's connection form never proposes this shop's own database file, and refuses it typed in one
// plain sentence, writing nothing.
TEST_P(StartRoutineTest, TheHospitalConnectionFormRefusesTheShopsOwnDatabase)
{
    if (kind() != DbKind::Sqlite) GTEST_SKIP() << "only a file can be named twice";
    const QString hospFile = connectionFilePath(QString::fromLatin1(kHospConnFile));
    QFile::remove(hospFile);
    ConnectionSettingsForm form;
    form.connectionFile = QString::fromLatin1(kHospConnFile);
    form.sqlitePathBox()->setText(connSpec().text); // as a default that is the shop's own file
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.sqlitePathBox()->text(), QString());
    form.sqlitePathBox()->setFocus();
    QTest::keyClicks(form.sqlitePathBox(), connSpec().text);
    prompt.expectMessage(kHospIsShopDatabase);
    QTest::keyClick(form.saveButton(), Qt::Key_Space);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_FALSE(form.saved());
    EXPECT_FALSE(QFile::exists(hospFile));
}

// The advanced line takes the bare connection text of the kind ticked, as well as a whole line with its kind.
TEST_P(StartRoutineTest, TheAdvancedLineTakesTheBareTextOfTheKindTicked)
{
    for (const QString &line : {connSpec().text, connSpec().toLine()}) {
        SCOPED_TRACE(line.toStdString());
        QFile::remove(connectionFilePath());
        ConnectionSettingsForm form;
        form.setConnectsBeforeSaving(true);
        form.show();
        (kind() == DbKind::Postgres ? form.postgresOption() : form.sqliteOption())->setChecked(true);
        QTest::mouseClick(form.advancedButton(), Qt::LeftButton);
        ASSERT_TRUE(form.connectionLineBox()->isVisible());
        form.connectionLineBox()->setText(line);
        prompt.expectMessage(QStringLiteral("Are you sure you want to keep advanced setting"), Answer::Yes);
        QTest::mouseClick(form.saveButton(), Qt::LeftButton);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(form.saved());
        EXPECT_TRUE(form.takeConnection());
        const std::optional<ConnectionSpec> written = readConnectionFile(connectionFilePath());
        ASSERT_TRUE(written);
        EXPECT_EQ(written->kind, kind());
        EXPECT_EQ(written->text, connSpec().text);
    }
}

// Enter from the password goes on to Save (through the advanced line when it is open), not to "Advanced".
TEST_P(StartRoutineTest, EnterFromThePasswordGoesOnToSave)
{
    ConnectionSettingsForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The keyboard moves on once the key is done.
    const auto enter = [](QWidget *box) {
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    form.postgresOption()->setChecked(true);
    form.passwordBox()->setFocus();
    QTest::keyClicks(form.passwordBox(), QStringLiteral("Pa:ss"));
    EXPECT_EQ(enter(form.passwordBox()), static_cast<QWidget *>(form.saveButton()));
    QTest::mouseClick(form.advancedButton(), Qt::LeftButton);
    form.passwordBox()->setFocus();
    EXPECT_EQ(enter(form.passwordBox()), static_cast<QWidget *>(form.connectionLineBox()));
    EXPECT_EQ(enter(form.connectionLineBox()), static_cast<QWidget *>(form.saveButton()));
    EXPECT_FALSE(form.saved());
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
