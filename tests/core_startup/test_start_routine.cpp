#include "app/StartRoutine.h"
#include "core/AppState.h"
#include "core/forms/ConnectionSettingsForm.h"
#include "core/forms/LoginForm.h"
#include "core/forms/MainWindow.h"
#include "core/forms/SmallForms.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/ConnectionFile.h"
#include "core/startup/InstallSettings.h"
#include "support/DbTest.h"

#include <QFile>
#include <QLineEdit>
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
              QStringLiteral("DRAVOLIN ") + getTunVal(QStringLiteral("syhead1")).trimmed());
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
    prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
        auto *login = static_cast<LoginForm *>(f);
        login->show();
        QTest::mouseClick(login->quitButton(), Qt::LeftButton);
        return login->result();
    });
    StartedProgram started = runStartRoutine();
    EXPECT_FALSE(started.window);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ccounter")), 0);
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

DRAV_DB_TEST_KINDS(StartRoutineTest);
