/*
 * Checks the tool that runs typed database statements, from the functions that split and classify
 * the text up to the window driven by keys. The fixture fills a small table and counts audit rows
 * by outcome, so a test can compare what a run returned or threw with what is left in the
 * database. The StatementTextTest cases use no connection: they pass a text and a kind of database
 * straight to the functions. The window tests put an expected message or dialog on prompt first
 * and press the key that raises it afterwards.
 */
#include "ManagerTest.h"
#include "UiTest.h"

#include "admin/forms/RunCommandForm.h"
#include "admin/tools/RunCommand.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/StatementText.h"
#include "core/db/TableBuilder.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/rights/ToolUnlock.h"
#include "ui/dialogs/ReauthDialog.h"
#include "ui/grid/Grid.h"
#include "ui/keyboard/AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

using namespace drav;

namespace {

// Many expected numbers below rest on the three rows inserted here: code A twice and B once, with
// qty 1, 2 and 3. Changing them changes the counts for duplicates, missing masters, print rows and
// deletes.
class RunCommandTest : public ManagerTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already work on conn().
        ManagerTest::SetUp();
        addTable(QStringLiteral("rcx"),
                 {QStringLiteral("code,code varchar(10) null"), QStringLiteral("qty,qty float null")});
        // The qty values differ, so "order by qty" gives the fixed order A, B, A.
        conn().execute(QStringLiteral("insert into rcx (code, qty) values ('A', 1), ('B', 2), ('A', 3)"));
    }
    // Counts the audit rows with one outcome written under the user name MGR; rows of another user
    // are left out.
    double auditRows(const QString &outcome)
    {
        // While there is no audit table the count is 0. Without this test the select would fail on
        // the missing table instead of showing that nothing was recorded.
        if (!tableExists(conn(), QStringLiteral("vunToolAudit"))) return 0;
        return scalar(
            QStringLiteral("select count(*) from vunToolAudit where outcome = ? and userName = 'MGR'"),
            {outcome});
    }
    double rcxRows() { return scalar(QStringLiteral("select count(*) from rcx")); }
};

// Sorts twelve statements into ran, refused and failed, and then expects the audit to hold the
// same totals: 4, 7 and 1. A statement that is audited twice, or under another outcome, breaks the
// last three checks.
TEST_P(RunCommandTest, LockedRunsOneSelectAndRefusesTheRest)
{
    struct Case {
        const char *text;
        const char *refusal; // empty: runs; "db": the database refuses it
    };
    // While locked, the text has to open with "select" and a space, in any letter case: a leading
    // blank, a leading line break or a line break after the word is refused. "select 1 as n;
    // delete from rcx" passes that opening and is stopped by the count of statements. "select *
    // into" passes both and fails in the database. In the last case the inner count is 1, so the
    // condition holds and all three rows come back.
    const Case cases[] = {
        {"select code from rcx", ""},
        {"SELECT code from rcx", ""},
        {"Select code from rcx;", ""},
        {" select code from rcx", "Only Viewing commands are allowed"},
        {"\nselect code from rcx", "Only Viewing commands are allowed"},
        {"select\ncode from rcx", "Only Viewing commands are allowed"},
        {"delete from rcx", "Only Viewing commands are allowed"},
        {"update rcx set qty = 0", "Only Viewing commands are allowed"},
        {"select 1 as n; delete from rcx", "Only one statement can be run at a time"},
        {"select username, lpass from userrole", "cannot read passwords"},
        {"select * into rcxcopy from rcx", "db"},
        {"select code from rcx where 1 = (select count(*) from (select 1 as x) t)", ""},
    };
    CommandRunner runner(conn());
    int ran = 0, refused = 0, failed = 0;
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString want = QString::fromLatin1(c.refusal);
        try {
            const CommandResult r = runner.run(text);
            // Reached when run() did not throw, so a case that names a refusal fails here.
            EXPECT_TRUE(want.isEmpty()) << c.text;
            EXPECT_EQ(r.columns.value(0).toLower(), QStringLiteral("code")) << c.text;
            EXPECT_EQ(r.rows.size(), 3) << c.text;
            ++ran;
        } catch (const AppError &e) {
            // An error from the database carries the prefix "Error in Command " and is audited as
            // failed, apart from the tool's own refusals.
            if (want == QLatin1String("db")) {
                EXPECT_TRUE(e.message().startsWith(QLatin1String("Error in Command ")))
                    << e.message().toStdString();
                ++failed;
            } else {
                // Needed beside the next check: an empty text is contained in every message, so
                // contains() alone would pass a statement that was meant to run but was refused.
                EXPECT_FALSE(want.isEmpty()) << c.text << ": " << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(want)) << e.message().toStdString();
                ++refused;
            }
        }
    }
    EXPECT_EQ(rcxRows(), 3) << "nothing was changed";
    EXPECT_FALSE(tableExists(conn(), QStringLiteral("rcxcopy")));
    EXPECT_EQ(auditRows(QStringLiteral("run")), ran);
    EXPECT_EQ(auditRows(QStringLiteral("refused")), refused);
    EXPECT_EQ(auditRows(QStringLiteral("failed")), failed);
}

// A ";" ends a statement only where the database would read it so: not inside quoted texts, quoted names,
// dollar-quoted texts or comments, each as the kind of database reads them.
TEST(StatementTextTest, OnlyASemicolonOutsideQuotesAndCommentsEndsAStatement)
{
    // The two flags say whether a further statement follows the first one when the text is read as
    // SQLite and as PostgreSQL. The field first is compared only for a kind where no further
    // statement is expected; nullptr there means the text comes back unchanged.
    struct Case {
        const char *text;
        bool sqliteMore;
        bool pgMore;
        const char *first; // the first statement, when it differs from the text
    };
    // The first statement is cut right before its semicolon, so "select 1 ;;  ;" gives "select 1 "
    // with the blank kept, and empty statements or a closing comment do not count as more. "$1"
    // and "a$b" open no dollar quote, and the e before the closing quote of 'e' is no escape
    // prefix. In E'\'; ...' PostgreSQL reads the second quote as escaped, so the literal runs on
    // over the semicolon, while SQLite ends it there.
    const Case cases[] = {
        {"select 1; select 2", true, true, "select 1"},
        {"select 1;", false, false, "select 1"},
        {"select 1 ;;  ;\n", false, false, "select 1 "},
        {"select 1; -- the end", false, false, "select 1"},
        {"select 1; /* c */ select 2", true, true, "select 1"},
        {"select code from rcx where code like '%;%'", false, false, nullptr},
        {"select 'it''s; fine' as x", false, false, nullptr},
        {"select 1 as \"a;b\"", false, false, nullptr},
        {"select 1 as \"a\"\";\"", false, false, nullptr},
        {"select 1 -- ; drop table rcx\nfrom rcx", false, false, nullptr},
        {"select 1 /* ; */ from rcx", false, false, nullptr},
        {"select 'unclosed; delete from rcx", false, false, nullptr},
        // Nested comments are PostgreSQL's: SQLite's comment ends at the first "*/".
        {"select 1 /* a /* b */ ; */", true, false, nullptr},
        // Dollar quotes and backslash escapes are PostgreSQL's.
        {"select $$a;b$$", true, false, nullptr},
        {"select $x$ ; $x$", true, false, nullptr},
        {"select $1; delete from rcx", true, true, nullptr},
        {"select a$b; delete from rcx", true, true, nullptr},
        {"select E'\\'; delete from rcx; --'", true, false, nullptr},
        {"select code from rcx where code like 'e'; delete from rcx", true, true, nullptr},
        // Bracketed and backquoted names are SQLite's.
        {"select 1 as [a;b]", false, true, nullptr},
        {"select 1 as `a;b`", false, true, nullptr},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // Both kinds read every text, since the same characters can be one statement for one kind
        // and two for the other.
        for (const DbKind kind : {DbKind::Sqlite, DbKind::Postgres}) {
            const FirstStatement f = firstStatement(text, kind);
            const bool more = kind == DbKind::Sqlite ? c.sqliteMore : c.pgMore;
            EXPECT_EQ(f.more, more) << c.text << " on " << dbKindName(kind).toStdString();
            if (c.first && !more) {
                EXPECT_EQ(f.text, QString::fromLatin1(c.first)) << c.text;
            }
            // Covers texts with no ending semicolon, such as the unclosed quote, which swallows
            // the rest of the text up to its end.
            if (!c.first && !more) {
                EXPECT_EQ(f.text, text) << c.text;
            }
        }
    }
}

// Whether a statement may change rows is read from its shape, as the database reads it: a column, a name or
// a text called "update" leaves a query a query; a change that opens the statement or a query of its WITH,
// or a SELECT that makes a table, does not. A query judged a change would run without the bound on its rows'
// size, a change judged a query is refused by the read-only session.
TEST(StatementTextTest, AChangeOfRowsIsToldByTheStatementsShapeNotItsWords)
{
    const struct Case {
        const char *text;
        bool reads;
        bool postgresOnly = false;
    } cases[] = {
        {"select code as merge from rcx", true},
        {"select 'insert into rcx' as x, \"delete\" from rcx /* update */ -- into", true},
        {"with t as (select code from rcx) select code as merge from t", true},
        {"with recursive n(i) as (select 1 union all select i + 1 from n where i < 3) select i from n", true},
        {"with a as materialized (select 1), b as not materialized (values (2)) select * from a, b", true},
        {"(select code from rcx)", true},
        {"/* insert */ ((select 1) union (select 2))", true},
        {"values (1), (2)", true},
        {"select 1 as into", true, true},
        {"select repeat('x', 10) as update", true, true},
        {"select 1 as delete, 2 as insert from rcx as update", true, true},
        {"select update.code from rcx update where code in (select code as into from rcx)", true, true},
        {"with update as (select 1 as insert) select * from update", true, true},
        {"with recursive t(i) as (select 1 union all select i + 1 from t where i < 3) search depth first by "
         "i "
         "set ord select * from t",
         true, true},
        {"table rcx", true, true},
        {"insert into rcx (code) values ('Z')", false},
        {"delete from rcx", false},
        {"update rcx set qty = 0", false},
        {"replace into rcx (code) values ('Z')", false},
        {"with t as (select 1) insert into rcx (code) select 'Z' from t", false},
        {"with t as (select 1) delete from rcx", false},
        {"with t as (delete from rcx returning code) select * from t", false, true},
        {"with a as (select 1), t as (update rcx set qty = 0 returning qty) select * from t", false, true},
        {"with t as (merge into rcx using rcx s on true when matched then do nothing) select 1", false, true},
        {"select code into kept from rcx", false, true},
        {"with t as (select 1) select * into kept from t", false, true},
        {"create table kept as select * from rcx", false},
        {"pragma user_version", false},
        {"-- only a comment", false},
        {"", false},
    };
    for (const Case &c : cases)
        for (const DbKind kind : {DbKind::Sqlite, DbKind::Postgres}) {
            // The marked texts carry an expectation for PostgreSQL alone, so SQLite skips them.
            if (c.postgresOnly && kind == DbKind::Sqlite) continue;
            EXPECT_EQ(onlyReads(QString::fromLatin1(c.text), kind), c.reads)
                << c.text << " on " << dbKindName(kind).toStdString();
        }
}

// Statements that hold a ";" inside a literal or a comment run; a second statement stays refused.
TEST_P(RunCommandTest, ASemicolonInsideALiteralIsNoSecondStatement)
{
    CommandRunner runner(conn());
    // No code in rcx holds a semicolon, so both where clauses keep all the rows and each text must
    // return 3.
    for (const char *text : {"select code from rcx where code not like '%;%'",
                             "select code from rcx where code <> ';' -- ; delete from rcx",
                             "select code from rcx; -- done", "select code /* ; */ from rcx;"}) {
        const CommandResult r = runner.run(QString::fromLatin1(text));
        EXPECT_EQ(r.rows.size(), 3) << text;
    }
    // The quote closes after the percent sign, which leaves this semicolon outside the literal and
    // makes the delete a second statement. The row count after it shows that the delete did not
    // run.
    EXPECT_THROW(runner.run(QStringLiteral("select code from rcx where code like '%'; delete from rcx")),
                 AppError);
    EXPECT_EQ(rcxRows(), 3);
}

// Tries are counted per ToolUnlock object: two wrong ones on the first object leave the second
// with its full number. The audit counts at the end add up over both objects.
TEST_P(RunCommandTest, UnlockNeedsTheRightAndThePasswordWithFewTries)
{
    // The user level is checked apart from the password: the right password does not help a plain
    // user.
    app().userLevel = UserLevel::User;
    EXPECT_EQ(ToolUnlock(conn(), QStringLiteral("t")).attempt(QStringLiteral("right1")),
              ToolUnlock::Outcome::NotAllowed);
    app().userLevel = UserLevel::Manager;
    ToolUnlock twice(conn(), QStringLiteral("t"));
    EXPECT_EQ(twice.attempt(QStringLiteral("wrong")), ToolUnlock::Outcome::WrongPassword);
    EXPECT_EQ(twice.attempt(QStringLiteral("wrong")), ToolUnlock::Outcome::WrongPassword);
    EXPECT_EQ(twice.attempt(QStringLiteral("right1")), ToolUnlock::Outcome::Unlocked);
    ToolUnlock spent(conn(), QStringLiteral("t"));
    // Stops one short of the limit, because the wrong try that reaches it answers NoTriesLeft
    // instead of WrongPassword.
    for (int i = 0; i < ToolUnlock::kMaxTries - 1; ++i)
        EXPECT_EQ(spent.attempt(QStringLiteral("wrong")), ToolUnlock::Outcome::WrongPassword);
    EXPECT_EQ(spent.attempt(QStringLiteral("wrong")), ToolUnlock::Outcome::NoTriesLeft);
    // Once the tries are spent, the right password is turned down as well and the object stays
    // locked.
    EXPECT_EQ(spent.attempt(QStringLiteral("right1")), ToolUnlock::Outcome::NoTriesLeft);
    EXPECT_FALSE(spent.unlocked());
    // Two wrong tries from the first object and kMaxTries - 1 from the second. The 4 therefore
    // holds for a limit of 3 and has to change with it.
    EXPECT_EQ(auditRows(QStringLiteral("wrong password")), 4);
    EXPECT_EQ(auditRows(QStringLiteral("unlocked")), 1);
    // One row for the try that used up the limit and one for the right password typed after it.
    EXPECT_EQ(auditRows(QStringLiteral("no tries left")), 2);
}

// Keys only: a select shows its rows; F3 with the password typed again unlocks writing, and then an
// action statement runs and says so; two statements stay refused.
TEST_P(RunCommandTest, TheWindowRunsByKeysAndUnlocksWithF3)
{
    RunCommandForm form(conn());
    test::showActive(&form);
    ASSERT_EQ(QApplication::focusWidget(), form.statement());
    QTest::keyClicks(form.statement(), QStringLiteral("select code, qty from rcx order by qty"));
    // Two tabs have to lead from the statement box to the run button, so the box must pass a tab
    // on and not take it as text.
    test::typeKeys(nullptr, QStringLiteral("\t\t"));
    ASSERT_EQ(QApplication::focusWidget(), form.runButton());
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    // The grid counts its heading row: 1 + 3 rows. Row 3 is thus the last by qty, the A with 3.
    ASSERT_EQ(form.grid()->rows(), 4);
    EXPECT_EQ(form.grid()->textMatrix(3, 0), QStringLiteral("A"));

    form.statement()->setPlainText(QStringLiteral("delete from rcx where qty = 3"));
    // Set before the key press, because the message comes up while the key is still being handled.
    prompt.expectMessage(QStringLiteral("Only Viewing commands are allowed"));
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    EXPECT_EQ(rcxRows(), 3);

    // The wrong password leaves the dialog open, so the same box then takes the right one. The
    // handler's return value stands for the dialog's result.
    prompt.expectModal(QStringLiteral("passwdfrm"), [this](QObject *o) {
        auto *d = qobject_cast<ReauthDialog *>(o);
        QTest::keyClicks(d->password(), QStringLiteral("wrong"));
        prompt.expectMessage(QStringLiteral("Password Not Match"));
        QTest::keyClick(d->password(), Qt::Key_Return);
        QTest::keyClicks(d->password(), QStringLiteral("right1"));
        QTest::keyClick(d->password(), Qt::Key_Return);
        return d->result();
    });
    QTest::keyClick(form.statement(), Qt::Key_F3);
    ASSERT_TRUE(form.unlocked());

    // The statement box still holds the delete refused above. The same text now runs and takes rcx
    // from 3 rows to 2.
    form.actionKind()->setChecked(true);
    prompt.expectMessage(QStringLiteral("Successfully Run "));
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    EXPECT_EQ(rcxRows(), 2);
    // Unlocking lifts the limit to viewing, not the limit to one statement: neither delete runs
    // and rcx stays at 2.
    form.statement()->setPlainText(QStringLiteral("delete from rcx; delete from userrole"));
    prompt.expectMessage(QStringLiteral("Only one statement"));
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    EXPECT_EQ(rcxRows(), 2);
    // Counts the one delete. The select before the unlock and the refused pair are not recorded
    // under this outcome.
    EXPECT_EQ(auditRows(QStringLiteral("run unlocked")), 1);
}

// "Security Checking" on the screen, as the clerk sees it: one Enter after the password logs in, or says a
// wrong one was typed with the keyboard back in the password box; a user who is no manager is told so.
TEST_P(RunCommandTest, OneEnterAfterThePasswordAnswersTheSecurityCheck)
{
    struct Case {
        const char *typed;
        UserLevel level;
        const char *message; // empty: logged in
    };
    // The last case types the right password at a plain user's level, which shows that the level
    // alone is enough to refuse.
    const Case cases[] = {{"right1", UserLevel::Manager, ""},
                          {"wrong", UserLevel::Manager, "Password Not Match"},
                          {"right1", UserLevel::User, "You need Manager password to access this option"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        app().userLevel = c.level;
        // Runs inside the reauthenticate() call below, so capturing the case by reference is fine:
        // it lives until that call has returned.
        prompt.expectModal(QStringLiteral("passwdfrm"), [&](QObject *o) {
            auto *d = qobject_cast<ReauthDialog *>(o);
            test::showActive(d);
            EXPECT_EQ(QApplication::focusWidget(), d->password());
            if (*c.message) prompt.expectMessage(QString::fromLatin1(c.message));
            // Password and Enter go out in one run of keys, with no second Enter to make up for
            // one that was lost.
            test::typeKeys(nullptr, QString::fromLatin1(c.typed) + QStringLiteral("\r"));
            EXPECT_TRUE(prompt.allAnswered());
            const int result = d->result();
            // The focus is checked for the wrong password alone, where the clerk is expected to
            // type again.
            if (*c.message && c.level == UserLevel::Manager) {
                EXPECT_EQ(QApplication::focusWidget(), d->password());
            }
            // After a wrong password the dialog is still up, so it is put away here before the
            // handler ends.
            d->hide();
            return result;
        });
        // The first character of message is the null character only in the case that logs in, so
        // true is expected just there.
        EXPECT_EQ(reauthenticate(conn(), QStringLiteral("t")), !*c.message);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// Each Alt letter of the window belongs to one control: Alt+S chooses the Select kind, Alt+H shows the
// duplicates of the field named.
TEST_P(RunCommandTest, EachAltLetterOfTheWindowIsOneControls)
{
    RunCommandForm form(conn());
    test::showActive(&form);
    EXPECT_TRUE(accessKeyClashes(&form).isEmpty()) << accessKeyClashes(&form).join(u'\n').toStdString();
    // Chosen first so that Alt+S has something to change; with Select already chosen the check
    // would pass without the key working.
    form.actionKind()->setChecked(true);
    QTest::keyClick(form.statement(), Qt::Key_S, Qt::AltModifier);
    // Polls for up to 30 seconds, as the effect of an access key need not be there when keyClick
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.actionKind()->isChecked(); }, 30000));
    form.duplicateTable()->setText(QStringLiteral("rcx"));
    form.duplicateField()->setText(QStringLiteral("code"));
    QTest::keyClick(form.statement(), Qt::Key_H, Qt::AltModifier);
    // Heading plus one row: A occurs twice in rcx, B once.
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.grid()->rows() == 2; }, 30000));
    EXPECT_EQ(form.grid()->textMatrix(1, 0), QStringLiteral("A"));
}

// The rows shown print as a column report: a column per result column, numbers kept as numbers, no column
// wider than 100; a result with no rows gives a report with none.
TEST_P(RunCommandTest, ThePrintFrameReportsTheRowsShown)
{
    QList<ColumnReport> sent;
    // Catches the reports in a local list instead of letting them go to a preview.
    setColumnReportSender([&sent](int, ColumnReport &rep) { sent << rep; });
    // Takes the sender away again even when an ASSERT leaves the test early. It is declared after
    // sent and so destroyed before it, which means the sender cannot outlive the list it refers
    // to.
    struct SenderGuard {
        ~SenderGuard() { setColumnReportSender({}); }
    } guard;
    RunCommandForm form(conn());
    test::showActive(&form);
    ASSERT_NE(form.printFrame(), nullptr);
    const QString wide(200, QLatin1Char('w'));
    form.statement()->setPlainText(
        QStringLiteral("select code, qty, '%1' as note from rcx order by qty").arg(wide));
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    QList<int> kind{OutPreview};
    form.PrintReport(kind);
    ASSERT_EQ(sent.size(), 1);
    // Not const, because reading the rows moves the report's cursor.
    ColumnReport &rep = sent[0];
    ASSERT_EQ(rep.columns.size(), 3);
    EXPECT_EQ(rep.columns[0].caption, QStringLiteral("code"));
    // The limit of 100 is put on the column's width; the 200 characters of the value stay whole,
    // as checked further down.
    EXPECT_EQ(rep.columns[2].length, 100) << "a long text prints 100 wide";
    EXPECT_FALSE(rep.grandTotal);
    QStringList rows;
    for (rep.rows.moveFirst(); !rep.rows.eof(); rep.rows.moveNext())
        rows << rep.rows.text(QStringLiteral("code")).trimmed() + QLatin1Char('|') +
                    QString::number(rep.rows.number(QStringLiteral("qty")));
    EXPECT_EQ(rows, (QStringList{"A|1", "B|2", "A|3"}));
    EXPECT_TRUE(isNumType(rep.rows.field(1).kind));
    rep.rows.moveFirst();
    EXPECT_EQ(rep.rows.text(QStringLiteral("note")), wide) << "the value itself is whole";

    // The highest qty is 3, so nothing matches. A report is still sent, with its one column and no
    // rows.
    form.statement()->setPlainText(QStringLiteral("select code from rcx where qty > 9"));
    QTest::keyClick(form.runButton(), Qt::Key_Space);
    form.PrintReport(kind);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].rows.recordCount(), 0);
    EXPECT_EQ(sent[1].columns.size(), 1);
}

TEST_P(RunCommandTest, DuplicatesAndMissingMastersUseCheckedNames)
{
    // The tool's connection is granted the tables there are when it opens.
    addTable(QStringLiteral("rcm"), {QStringLiteral("code,code varchar(10) null")});
    // The master table knows A alone, which leaves B as the one code of rcx without a master.
    conn().execute(QStringLiteral("insert into rcm (code) values ('A')"));
    CommandRunner runner(conn());
    // The table name is given in capitals on purpose: names are matched without regard to letter
    // case.
    const CommandResult dup = runner.duplicates(QStringLiteral("RCX"), QStringLiteral("code"));
    ASSERT_EQ(dup.rows.size(), 1);
    EXPECT_EQ(dup.rows[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(dup.rows[0][1].toInt(), 2);
    // Names have to be those of an existing table and column, so a text that carries more SQL is
    // refused instead of being put into the statement. The password column is refused here just as
    // in a typed select.
    EXPECT_THROW(runner.duplicates(QStringLiteral("rcx; drop table rcx"), QStringLiteral("code")), AppError);
    EXPECT_THROW(runner.duplicates(QStringLiteral("rcx"), QStringLiteral("code) from rcx --")), AppError);
    EXPECT_THROW(runner.duplicates(QStringLiteral("userrole"), QStringLiteral("lpass")), AppError);
    // Returns the statement's text without running it. The text then goes through run() on a
    // locked runner, so it must itself pass the checks for viewing.
    const QString sql = runner.missingMastersStatement(QStringLiteral("rcx"), QStringLiteral("code"),
                                                       QStringLiteral("rcm"), QStringLiteral("code"));
    const CommandResult missing = runner.run(sql);
    ASSERT_EQ(missing.rows.size(), 1);
    EXPECT_EQ(missing.rows[0][0].toString(), QStringLiteral("B"));
    // An unknown column throws while the statement is being built, before anything runs.
    EXPECT_THROW(runner.missingMastersStatement(QStringLiteral("rcx"), QStringLiteral("nosuch"),
                                                QStringLiteral("rcm"), QStringLiteral("code")),
                 AppError);
}

// Supplies the kinds of database for the TEST_P cases. The StatementTextTest cases are plain TESTs
// and loop over the kinds themselves.
DRAV_DB_TEST_KINDS(RunCommandTest);

} // namespace
