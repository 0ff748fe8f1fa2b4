#pragma once

#include "admin/forms/ConnectionSettingsForm.h"
#include "admin/forms/SmallForms.h"
#include "app/StartRoutine.h"
#include "core/AppState.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Conninfo.h"
#include "core/settings/InstallSettings.h"
#include "shell/forms/LoginForm.h"
#include "shell/forms/MainWindow.h"
#include "support/DbTest.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>

namespace drav::test {

// The program's own start routine driven through its forms with real keys: the connection form, the log-on
// and the change of the initial password.
class StartRoutineTest : public DbTest {
protected:
    // Enter in the password box of the log-on: the log-on goes on at once, the file's check running or not.
    static int pressEnterToLogOn(LoginForm *login)
    {
        QTest::keyClick(login->passwordBox(), Qt::Key_Return);
        return login->result();
    }
    // Logs the default manager on through the dialog, with real keys.
    void expectLogOn()
    {
        prompt.expectModal(QStringLiteral("LoginFrm"), [](QObject *f) {
            auto *login = static_cast<LoginForm *>(f);
            login->show();
            QTest::keyClicks(login->userBox(), InstallSettings::defaultManagerName());
            QTest::keyClick(login->userBox(), Qt::Key_Return);
            QTest::keyClicks(login->passwordBox(), InstallSettings::defaultManagerPassword().toLower());
            return pressEnterToLogOn(login);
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

    // The start through the log-on and the change of the initial password to the main window.
    StartedProgram startToTheMainWindow()
    {
        expectLogOn();
        expectInitialChange({QStringLiteral("Pharma7")});
        prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
        StartedProgram started = runStartRoutine();
        EXPECT_TRUE(prompt.allAnswered());
        if (started.window) started.window->askOnClose = false;
        return started;
    }
    // The database of the test, and one the form cannot open: a file in a folder that is not there, a
    // server database that is not there.
    ConnectionSpec failingSpec() const
    {
        if (kind() == DbKind::Sqlite) return {DbKind::Sqlite, home() + QStringLiteral("/missing/shop.db")};
        QHash<QString, QString> opts = parseConninfo(connSpec().text);
        return {DbKind::Postgres, QStringLiteral("host=%1 port=%2 user=%3 dbname=no_such_shop")
                                      .arg(opts.value("host"), opts.value("port"), opts.value("user"))};
    }
    // Types a connection into the form's fields; a server's with a password.
    static void typeConnection(ConnectionSettingsForm *form, const ConnectionSpec &target)
    {
        if (target.kind == DbKind::Sqlite) {
            form->sqliteOption()->setChecked(true);
            form->sqlitePathBox()->setText(target.text);
            return;
        }
        const QHash<QString, QString> opts = parseConninfo(target.text);
        form->postgresOption()->setChecked(true);
        form->hostBox()->setText(opts.value("host"));
        form->portBox()->setValue(opts.value("port").toInt());
        form->databaseBox()->setText(opts.value("dbname"));
        form->userBox()->setText(opts.value("user"));
        form->passwordBox()->setText(QStringLiteral("Pa:ss"));
    }
    // The connection form of the first start: Save with a connection that fails says why, writes nothing
    // and keeps the form with the fields as typed; Save with the test's database goes on. `shown` is what
    // the form shows when it opens (a connection file's fields).
    void expectConnectionTriedAgain(const std::optional<ConnectionSpec> &shown)
    {
        prompt.expectModal(QStringLiteral("frmConnectionStrSettings"), [this, shown](QObject *f) {
            auto *form = static_cast<ConnectionSettingsForm *>(f);
            form->show();
            if (shown && shown->kind == DbKind::Sqlite) {
                EXPECT_TRUE(form->sqliteOption()->isChecked());
                EXPECT_EQ(form->sqlitePathBox()->text(), shown->text);
            } else if (shown) {
                EXPECT_TRUE(form->postgresOption()->isChecked());
                EXPECT_EQ(form->databaseBox()->text(), QStringLiteral("no_such_shop"));
                EXPECT_EQ(form->portBox()->value(), parseConninfo(shown->text).value("port").toInt());
            } else {
                typeConnection(form, failingSpec());
            }
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            EXPECT_FALSE(QFile::exists(pgPassFilePath())) << "no password is kept for a failed connection";
            EXPECT_TRUE(form->isVisible()) << "the form stays for another try";
            if (kind() == DbKind::Sqlite)
                EXPECT_EQ(form->sqlitePathBox()->text(), failingSpec().text);
            else
                EXPECT_EQ(form->databaseBox()->text(), QStringLiteral("no_such_shop"));
            typeConnection(form, connSpec());
            QTest::mouseClick(form->saveButton(), Qt::LeftButton);
            return form->result();
        });
    }
    // The start when the first connection tried fails, from a connection file or typed in the form when
    // there is none; then the test's database is typed and the start goes on to the main window.
    StartedProgram startAfterAFailedConnection(bool fromFile)
    {
        if (fromFile) {
            writeConnectionFile(connectionFilePath(), failingSpec());
            // A file that is not there is told so; the server says why its database does not open.
            prompt.expectMessage(kind() == DbKind::Sqlite ? QStringLiteral("is not there")
                                                          : QStringLiteral("Could not open the database"));
        }
        expectConnectionTriedAgain(fromFile ? std::optional<ConnectionSpec>(failingSpec()) : std::nullopt);
        // Past the first start a file that is not there is made only when the user says so.
        if (fromFile && kind() == DbKind::Sqlite)
            prompt.expectMessage(QStringLiteral("There is no database at ") + failingSpec().text,
                                 Answer::Yes);
        prompt.expectMessage(QStringLiteral("Could not open the database"));
        expectLogOn();
        expectInitialChange({QStringLiteral("Pharma7")});
        prompt.expectMessage(QStringLiteral("Password Changed Successfully."));
        StartedProgram started = runStartRoutine();
        if (started.window) started.window->askOnClose = false;
        return started;
    }
    // The connection file names the test's database, and a server's password went to the pgpass file.
    void expectFileOfTheTestDatabase(Connection &opened)
    {
        const std::optional<ConnectionSpec> written = readConnectionFile(connectionFilePath());
        ASSERT_TRUE(written);
        EXPECT_EQ(written->kind, kind());
        if (kind() == DbKind::Sqlite) {
            EXPECT_EQ(written->text, connSpec().text);
            return;
        }
        EXPECT_TRUE(written->text.contains(QStringLiteral("dbname='") + opened.databaseName()));
        QFile pgpass(pgPassFilePath());
        ASSERT_TRUE(pgpass.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pgpass.readAll().endsWith(":Pa\\:ss\n"));
    }
};

} // namespace drav::test
