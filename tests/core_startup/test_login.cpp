/*
 * Tests the log-on and what stands around it: the dialog and the users form by key presses and
 * clicks, and the password change, the manager account, the bill counters and the backup by direct
 * calls. The tests start from the users that SetUp adds, one with limited hours and one no longer
 * in use. A message or window has to be announced to prompt before the key or click that brings it
 * up, because it is answered while that key or click is still being handled. Where limited hours
 * matter, a fixed time is passed in.
 */
#include "StartupFixture.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/DbAccess.h"
#include "core/startup/Backup.h"
#include "core/startup/Counters.h"
#include "core/startup/Login.h"
#include "core/startup/Passwords.h"
#include "shell/forms/LoginForm.h"
#include "shell/forms/UsersForm.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest/QTest>

using namespace drav;

namespace {

// One try at the dialog: what is typed, the hour the form is told, and the message expected. An
// empty message also stands for success, so a refusal must always name its text.
struct LoginCase {
    const char *user;
    const char *password;
    int hour;
    const char *message; // empty: logged on
};

} // namespace

class LoginTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        addUser(QStringLiteral("ASHA"), QStringLiteral("counter1"));
        // The third argument marks the user as not in use, which the log-on refuses even with the
        // right password.
        addUser(QStringLiteral("OLDUSER"), QStringLiteral("gone"), true);
        // Allows ASHA from 9 AM to 6 PM, so that a try at 10 is inside her hours and one at 19
        // outside.
        conn().execute(
            QStringLiteral("update userrole set fromHH=9, fromMM=0, toHH=6, toMM=0, fromStatus='AM', "
                           "toStatus='PM' where username='ASHA'"));
    }
    // Makes the table first if need be, so that the count is 0 and not an SQL error in a test
    // where nobody has logged on.
    double logins()
    {
        ensureLoginStatTable(conn());
        return scalar(QStringLiteral("select count(*) from progLoginStat"));
    }
};

TEST_P(LoginTest, TheDialogRefusesOrRecordsTheLogOn)
{
    // Each refused row has a single thing wrong, so its message has one possible cause. The last
    // row repeats ASHA's good name and password with blanks and in other letter case, and is the
    // one that logs on.
    const LoginCase cases[] = {
        {"NOBODY", "x", 10, "No User exists"},
        {"OLDUSER", "gone", 10, " User is marked as NOT IN USE "},
        {"ASHA", "wrong", 10, "Password doesnot match"},
        {"ASHA", "counter1", 19, "User is Restricted from 9 : 0 AM To 6 : 0 PM"},
        {"asha ", " COUNTER1 ", 10, ""},
    };
    for (const auto &c : cases) {
        LoginForm form;
        // The form asks this function for the time, so the hour of the case decides and not the
        // real clock.
        form.clock = [&] { return QDateTime(QDate(2026, 12, 16), QTime(c.hour, 0)); };
        form.show();
        QTest::keyClicks(form.userBox(), QString::fromLatin1(c.user));
        QTest::keyClick(form.userBox(), Qt::Key_Return);
        EXPECT_EQ(form.focusWidget(), static_cast<QWidget *>(form.passwordBox()));
        QTest::keyClicks(form.passwordBox(), QString::fromLatin1(c.password));
        // Enter on the password opens the message at once, so it has to be announced before the
        // key is sent.
        if (*c.message) prompt.expectMessage(QString::fromLatin1(c.message));
        QTest::keyClick(form.passwordBox(), Qt::Key_Return);
        EXPECT_EQ(form.result() == QDialog::Accepted, !*c.message) << c.user;
        EXPECT_FALSE(form.quit);
        if (!*c.message) {
            // Four refusals came before this log-on, and yet it gets the very next number: a
            // refused try uses up no session number.
            EXPECT_EQ(form.sessionId, QStringLiteral("S0000002")) << "the first session after S0000001";
        }
    }
    // Five tries leave one record; those refused are not written.
    EXPECT_EQ(logins(), 1);
    SqlResult r = conn().run(QStringLiteral("select progLogID, progver from progLoginStat"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("asha ")) << "the name is recorded as typed";
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("27.0"));
}

TEST_P(LoginTest, QuitAndTheCloseBoxLogNobodyOn)
{
    LoginForm form;
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    // The flag tells leaving the program from a refused password, after which it stays false, as
    // the test above checks.
    EXPECT_TRUE(form.quit);
    EXPECT_EQ(logins(), 0);
}

// Info (Alt+I) shows the connection and Esc leaves it: the keyboard is back in the box it left, so what is
// typed next lands there, not on Info; as after any window that took the keys, the box is reached anew, its
// text selected, and what is typed replaces it.
TEST_P(LoginTest, EscOnTheInfoGoesBackToTheBoxItLeft)
{
    for (const bool inPassword : {false, true}) {
        SCOPED_TRACE(inPassword ? "the password" : "the user name");
        LoginForm form;
        form.show();
        form.activateWindow();
        // QApplication::focusWidget() knows a widget only in the active window, so without this
        // the checks of the focus below could find none.
        QApplication::setActiveWindow(&form);
        QLineEdit *box = inPassword ? form.passwordBox() : form.userBox();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("AS"));
        bool shown = false;
        // Left by Esc, its Cancel.
        prompt.expectModal(QStringLiteral("frmdatabaseinfo"), [&](QObject *) {
            shown = true;
            return int(QDialog::Rejected);
        });
        // Sent to the box and not to the Info button, as a user would press it while typing; the
        // shortcut must work from there.
        QTest::keyClick(box, Qt::Key_I, Qt::AltModifier);
        // Closing a window can leave events queued, the return of the focus among them; they are
        // worked off before the focus is looked at.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("HA"));
        // "AS" was typed before and "HA" after. The box holds "HA" because the selected text was
        // replaced; had the typing been appended it would read "ASHA".
        EXPECT_EQ(box->text(), QStringLiteral("HA"));
    }
}

TEST_P(LoginTest, PasswordChangeNeedsFiveCharactersAndIsStoredHashed)
{
    bool changed = true;
    // " abcd " has six characters but four without its blanks, and the length is counted without
    // them.
    EXPECT_EQ(changePassword(conn(), QStringLiteral("ASHA"), QStringLiteral("counter1"),
                             QStringLiteral(" abcd "), QStringLiteral(" abcd "), &changed),
              QStringLiteral("Password minimum length is 5.?"));
    EXPECT_FALSE(changed);
    EXPECT_EQ(changePassword(conn(), QStringLiteral("ASHA"), QStringLiteral("bad"), QStringLiteral("abcde"),
                             QStringLiteral("abcde")),
              QStringLiteral("Old Password Invalid ?"));
    // The two entries differ only in the case of the last letter and are refused: the repeat is
    // compared letter for letter, although the log-on afterwards ignores case.
    EXPECT_EQ(changePassword(conn(), QStringLiteral("ASHA"), QStringLiteral("counter1"),
                             QStringLiteral("abcde"), QStringLiteral("abcdE")),
              QStringLiteral("Re-type Password does not matches. ?"));
    EXPECT_EQ(changePassword(conn(), QStringLiteral("ASHA"), QStringLiteral("COUNTER1"),
                             QStringLiteral("abcde"), QStringLiteral("abcde"), &changed),
              QStringLiteral("Password Changed Successfully."));
    EXPECT_TRUE(changed);
    const QDateTime ten(QDate(2026, 12, 16), QTime(10, 0));
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("ASHA"), QStringLiteral("ABCDE"), ten).outcome,
              LoginResult::Ok);
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("ASHA"), QStringLiteral("counter1"), ten).outcome,
              LoginResult::BadPassword);
    // Goes through the rows of all users, so it also shows that the users the fixture added are
    // stored hashed.
    SqlResult r = conn().run(QStringLiteral("select lpass from userrole"));
    while (r.next()) {
        EXPECT_TRUE(isPasswordHash(r.value(0).toString()));
        EXPECT_FALSE(r.value(0).toString().contains(QStringLiteral("abcde"), Qt::CaseInsensitive));
    }
}

TEST_P(LoginTest, AManagerIsAlwaysThere)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString manager = InstallSettings::defaultManagerName();
    const QString initial = InstallSettings::defaultManagerPassword();
    // An ADMIN passes every manager gate: a shop run by ADMIN users gets no other manager.
    conn().execute(QStringLiteral("update userrole set role = 'USER'"));
    // Written as 'Admin' on purpose: the role counts whatever its letter case.
    conn().execute(QStringLiteral("update userrole set role = 'Admin' where username = 'ASHA'"));
    // An empty list of notes means that nothing had to be done. The manager's row, just lowered to
    // USER, stays so, and its initial password still works.
    EXPECT_TRUE(ensureManagerAccount(conn(), manager, initial).isEmpty());
    EXPECT_EQ(userLevelFor(conn(), manager), QStringLiteral("USER"));
    EXPECT_EQ(tryLogin(conn(), manager, initial, now).outcome, LoginResult::Ok) << "nothing was changed";

    // No manager at all on an existing database: the row named MANAGER is given the role back with a
    // one-time password from the private file, never the initial one that every README prints.
    conn().execute(QStringLiteral("update userrole set role = 'USER'"));
    // With ASHA lowered as well, nobody holds a manager's or an admin's role, so this same call
    // now has to act and returns one note.
    const QStringList notes = ensureManagerAccount(conn(), manager, initial);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(
        notes[0].startsWith(QStringLiteral("There is no user with MANAGER role. So upgrading user ")));
    EXPECT_TRUE(notes[0].contains(InstallSettings::path())) << notes[0].toStdString();
    const QString oneTime = InstallSettings::load().oneTimePassword;
    ASSERT_EQ(oneTime.size(), 12);
    // The note names the file that holds the one-time password but not the password itself, so
    // whoever reads the note needs access to the file as well.
    EXPECT_FALSE(notes[0].contains(oneTime));
    EXPECT_EQ(QFile::permissions(InstallSettings::path()) & 0x0077, 0);
    EXPECT_EQ(userLevelFor(conn(), manager), QStringLiteral("MANAGER"));
    EXPECT_EQ(tryLogin(conn(), manager, initial, now).outcome, LoginResult::BadPassword);
    const LoginResult first = tryLogin(conn(), manager, oneTime.toLower(), now);
    EXPECT_EQ(first.outcome, LoginResult::Ok);
    // The password was typed in small letters, but the result carries it as it was drawn, ready to
    // be compared when the change is asked for.
    EXPECT_EQ(first.initialPassword, oneTime) << "the log-on forces a change";

    // Without that row: a new manager is created, again with a one-time password.
    conn().execute(QStringLiteral("delete from userrole where role = 'MANAGER'"));
    // Deleting the role's rows removed the manager's own row, so there is none to upgrade and BOSS
    // is added. A new password is drawn, different from the one used before.
    const QStringList created = ensureManagerAccount(conn(), QStringLiteral("BOSS"), initial);
    ASSERT_EQ(created.size(), 1);
    EXPECT_TRUE(created[0].startsWith(
        QStringLiteral("There is no user with MANAGER role. So creating a new user BOSS")));
    const QString drawn = InstallSettings::load().oneTimePassword;
    EXPECT_NE(drawn, oneTime);
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("BOSS"), initial, now).outcome, LoginResult::BadPassword);
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("BOSS"), drawn, now).outcome, LoginResult::Ok);
    // BOSS holds the role now, so a further call changes nothing and the password "x" is not used.
    EXPECT_TRUE(ensureManagerAccount(conn(), QStringLiteral("BOSS"), QStringLiteral("x")).isEmpty());
    // Editing an ADMIN user keeps the role; "Manager" is not offered for it.
    conn().execute(QStringLiteral("update userrole set role = 'admin' where username = 'ASHA'"));
    // The texts after the name are blank, as when the form is saved with no password typed; role
    // and password must both outlast the save.
    UserRecord u{QStringLiteral("ASHA"), QString(), QString(), false, false, true};
    saveUser(conn(), u, false);
    EXPECT_EQ(userLevelFor(conn(), QStringLiteral("ASHA")), QStringLiteral("ADMIN"));
    EXPECT_FALSE(canChangeRate(conn(), QStringLiteral("ASHA")));
    // A name without a row in userrole is answered with true; the refusal above comes from ASHA's
    // own record.
    EXPECT_TRUE(canChangeRate(conn(), QStringLiteral("NOBODY")));
    // Ten o'clock on a fixed day lies within ASHA's hours from 9 to 6. The real time used for the
    // managers above would make this fail in the evening.
    EXPECT_EQ(tryLogin(conn(), QStringLiteral("ASHA"), QStringLiteral("counter1"),
                       QDateTime(QDate(2026, 1, 1), QTime(10, 0)))
                  .outcome,
              LoginResult::Ok)
        << "a blank password on edit keeps the stored one";
}

TEST_P(LoginTest, CountersHandOutFreshNumbers)
{
    createDefaultCounters(conn());
    // Called a second time on purpose: the count stays 12, so counters already there are not added
    // again.
    createDefaultCounters(conn());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ccounter")), 12);
    // The code is found in small letters too. The counter stood at CA0000000, so the first number
    // given is one higher.
    const CounterNumber first = getNextCounter(conn(), QStringLiteral("cas"));
    EXPECT_EQ(first.number, QStringLiteral("CA0000001"));
    EXPECT_EQ(first.lastValue, QStringLiteral("CA0000000"));
    EXPECT_TRUE(first.notices.isEmpty());
    // Numbers that bills already hold are passed over, however the bills came by them; a purchase's number
    // does not hold a sale's.
    for (const auto &[no, tc] : {std::pair{"CA0000002", "SA"}, {"CA0000003", "SA"}, {"CA0000004", "PU"}})
        test::rows::bill(no, tc).insert(conn());
    // The counter stands at 1. Numbers 2 and 3 are held by sales and passed over; 4 is held only
    // by a purchase and so is given.
    const CounterNumber passed = getNextCounter(conn(), QStringLiteral("CAS"));
    EXPECT_EQ(passed.number, QStringLiteral("CA0000004"));
    EXPECT_TRUE(passed.notices.isEmpty());
    EXPECT_EQ(getNextCounter(conn(), QStringLiteral("CAS")).number, QStringLiteral("CA0000005"));
    // A counter that a thousand held numbers follow is plainly set wrong: the user is told to call the
    // administrator, and the counter stands at the last number tried, so a later draw goes on from there.
    conn().execute(QStringLiteral("update ccounter set cvalue = 'CA1000000' where code = 'CAS'"));
    QList<test::RowBuilder> held;
    // Holds CA1000001 to CA1001000, exactly the thousand numbers that follow the counter's value,
    // so the search finds no free one within its limit.
    for (int i = 1; i <= 1000; ++i)
        held << test::rows::bill(QStringLiteral("CA%1").arg(1000000 + i), "SA");
    test::insertAll(conn(), held);
    const CounterNumber taken = getNextCounter(conn(), QStringLiteral("CAS"));
    EXPECT_EQ(taken.number, QString());
    EXPECT_EQ(
        test::noticeTexts(Outcome{false, taken.notices, {}}),
        QStringList{QStringLiteral("No unique Sale Billno can be generated. Current Billno is CA1001000. "
                                   "Please contact your system administrator immmediately")});
    // The failed draw gave no number but did move the counter to CA1001000, so this one needs a
    // single step and does not search the thousand again.
    EXPECT_EQ(getNextCounter(conn(), QStringLiteral("CAS")).number, QStringLiteral("CA1001001"));
    conn().execute(QStringLiteral("update ccounter set cvalue = 'REC999999' where code = 'REC'"));
    EXPECT_THROW(getNextCounter(conn(), QStringLiteral("REC")), AppError)
        << "a used-up series is never reused";
    // A code without a rule is raised once, with the text the user is shown, and the counter stays.
    try {
        getNextCounter(conn(), QStringLiteral("PRO"));
        ADD_FAILURE() << "no rule, yet a number";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No uniqueness clause defined. so cannot give counter. Please "
                                              "Contact your system administrator immediately"));
    }
    // The counter exists and has a value, but the draw was refused before raising it, so it still
    // stands at zero.
    SqlResult pro = conn().run(QStringLiteral("select cvalue from ccounter where code = 'PRO'"));
    ASSERT_TRUE(pro.next());
    EXPECT_EQ(toText(pro.value(0)).trimmed(), QStringLiteral("PO000000"));
}

TEST_P(LoginTest, BackupOpensOrRestores)
{
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/backups")));
    const QString file = backupDatabase(conn(), home() + QStringLiteral("/backups"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Dravolin_Data_Backup_Info where BackUp_Path = ?"),
                     {file}),
              1);
    if (kind() == DbKind::Sqlite) {
        auto copy = Connection::open({DbKind::Sqlite, file});
        SqlResult r = copy->run(QStringLiteral("select count(*) from userrole"));
        ASSERT_TRUE(r.next());
        // ASHA, OLDUSER and the manager account make three, so the copy holds the users as well as
        // the table.
        EXPECT_GE(r.value(0).toInt(), 3);
    } else {
        QProcess p;
        // With --list pg_restore only prints the archive's contents and restores nothing, so no
        // second database is needed; the program itself must be on the PATH.
        p.start(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().contains("userrole"));
    }
}

// "&List" opens the shared pick list of users; the chosen user is shown.
TEST_P(LoginTest, TheUsersFormListsUsersThroughThePickList)
{
    UsersForm form;
    form.show();
    // Announced before the click, since the list opens and is answered within it. Typing "as" in
    // the grid goes to ASHA, and Enter takes that row.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *f = qobject_cast<ListForm *>(o);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Choose User"));
        QTest::keyClicks(f->grid(), QStringLiteral("as"));
        QTest::keyClick(f->grid(), Qt::Key_Return);
        return f->result();
    });
    QTest::mouseClick(form.listButton(), Qt::LeftButton);
    EXPECT_EQ(form.userBox()->text(), QStringLiteral("ASHA"));
}

DRAV_DB_TEST_KINDS(LoginTest);
