/*
 * Runs the hooks that judge a typed value without a list, and checks their verdict, the rewritten
 * text, the messages and the record the form is told to show. Most cases sit in one table and go
 * through runFieldHook, with the answers to its questions scripted in the prompt. One test calls
 * fieldHookAnswer instead, to see the refusal or question as data and to hand the answer back in a
 * second call. The last one inserts codes and types them again in other spellings.
 */
#include "HookFixture.h"

#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "support/TypedCodes.h"
#include "ui/picklist/Lookup.h"

using namespace drav;

// Belongs to the shared HookTest fixture but is defined here, so a test program that uses it needs
// this file linked in.
LookupResult HookTest::realLookup(const LookupRequest &req)
{
    return showLookup(req);
}

namespace {

// The last two members have defaults, so a case names them only when it needs another record set
// type or expects a record to be shown.
struct ValueCase {
    const char *hook; // as a definition writes it
    bool adding;
    const char *typed;
    const char *message; // the exact text shown; empty: none
    Answer answer;       // to a question
    bool accepted;
    const char *after; // the field's text afterwards
    const char *rset = "S";
    const char *shown = ""; // the record the form was asked to show
};

// The uniqueness rules matter only while adding: the stored DISC passes chkUNIQUE on an edit. For
// a taken code, record set type U gives a plain refusal, while S asks whether to view the record;
// No refuses, and Yes accepts and shows it. With chkuniquename the name Discount is typed, but the
// form is asked for the code DISC. A refused value is not treated alike either: chkamt empties it,
// chkfontbold leaves it in capitals, and chkunique keeps it as typed.
const ValueCase kValueCases[] = {
    {"chkUNIQUE", false, "DISC", "", Answer::Ok, true, "DISC"},
    {"chkunique", true, "O'X",
     "This Software Does Not Allow using ' (Single Quote),Please Don't Use it Again, This May Cause Fatal "
     "Errors",
     Answer::Ok, false, "O'X"},
    {"chkunique", true, "   ", "Cannot enter blank value here ", Answer::Ok, false, "   "},
    {"chkunique", true, "NEW1", "", Answer::Ok, true, "NEW1"},
    {"chkunique", true, "disc ", "This value disc already exists ", Answer::Ok, false, "disc ", "U"},
    {"chkunique", true, "disc", "This value disc already exists. Do you want to view Details", Answer::No,
     false, "disc"},
    {"chkunique", true, "DISC", "This value DISC already exists. Do you want to view Details", Answer::Yes,
     true, "DISC", "S", "DISC"},
    {"chkuniquename", true, "Discount", "This value Discount already exists. Do you want to view Details",
     Answer::Yes, true, "Discount", "S", "DISC"},
    {"chkyesno", false, "y", "", Answer::Ok, true, "Y"},
    {"chkYesNo", false, "", "Please Enter Yes/No (Y/N)", Answer::Ok, false, ""},
    {"chktypesaletax", false, "x",
     "Please enter one of the following :-  C (for Central) or L (for Local)or T(for Tax Paid) or E(for "
     "Exports)or "
     "F(for Sale Transfer)",
     Answer::Ok, false, ""},
    {"chkTypeSaleTax", false, "c", "", Answer::Ok, true, "C"},
    {"chkvalforbillty", false, "zz", "", Answer::Ok, true, "zz"},
    {"chkvalforbillty", true, "", "Cannot enter blank value here ", Answer::Ok, false, ""},
    {"chkvalforbillty", true, "n", "", Answer::Ok, true, "N"},
    {"chkvalforbillty", true, "q", "Can only enter (C)haracter  or  (N)umeric ", Answer::Ok, false, ""},
    {"chkdorc", false, "  ", "", Answer::Ok, true, "  "},
    {"chkdorc", false, "d", "", Answer::Ok, true, "D"},
    {"chkdorc", false, "x", "Can only enter C or D here ", Answer::Ok, false, ""},
    {"chkamtp", false, "", "Cannot enter blank value here ", Answer::Ok, false, ""},
    {"chkamt", false, "y", "", Answer::Ok, true, "Y"},
    {"chkamt", false, "k", "Can only enter Y or N here ", Answer::Ok, false, ""},
    {"chkfontbold", false, "x", "FontBOld (Y)YES/(N)NO", Answer::Ok, false, "X"},
    {"chklabtype", false, "line", "", Answer::Ok, true, "LINE"},
    {"chkcaptype", false, "foo", "Enter  Cap Type (CAPTION)/(VALUE)", Answer::Ok, false, "FOO"},
    {"REMchkCodesforbill", false, "NEW", "", Answer::Ok, false, "NEW"},
    {"REMchkCodesforbill", true, "DISC", "This value DISC already exists ", Answer::Ok, false, ""},
};

class ValueChecks : public HookTest {};

} // namespace

TEST_P(ValueChecks, EachCheckAcceptsRefusesAndRewritesAsItsRuleSays)
{
    for (const ValueCase &c : kValueCases) {
        SCOPED_TRACE(std::string(c.hook) + " [" + c.typed + "]");
        FakeForm form(conn(), QStringLiteral("billhdma"), c.adding);
        form.m_rsetType = QString::fromLatin1(c.rset);
        // The prompt keeps its messages for the whole test, so this marks where the case starts
        // and mid(before) below returns only its own.
        const int before = int(prompt.shown().size());
        if (*c.message) prompt.expectMessage(QString::fromLatin1(c.message), c.answer);
        QString value = QString::fromLatin1(c.typed);
        EXPECT_EQ(runFieldHook(form, QString::fromLatin1(c.hook), QStringLiteral("code"), value), c.accepted);
        EXPECT_EQ(value, QString::fromLatin1(c.after));
        EXPECT_EQ(form.shown, QString::fromLatin1(c.shown));
        const QStringList shown = prompt.shown().mid(before);
        // Comparing whole lists also catches a second message, or one shown by a case that expects
        // none.
        EXPECT_EQ(shown, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// An error inside a check counts as a refusal. If it counted as a pass, a code could go on to the
// save without having been compared with the stored ones.
TEST_P(ValueChecks, AFailingCheckShowsItsErrorAndRefuses)
{
    // The master's table is not one the schema knows: the check cannot tell, so the value does not pass.
    FakeForm form(conn(), QStringLiteral("nosuchmaster"), true);
    prompt.expectMessage(QStringLiteral("Unknown column CODE of table nosuchmaster"));
    QString value = QStringLiteral("A1");
    EXPECT_FALSE(runFieldHook(form, QStringLiteral("chkunique"), QStringLiteral("code"), value));
}

// The check itself shows nothing: a refusal comes back in its answer, and a question stops it before it
// acts on the form; run again with the answer it goes on.
TEST_P(ValueChecks, TheCheckHandsItsRefusalsAndQuestionsToTheForm)
{
    FakeForm form(conn(), QStringLiteral("billhdma"), true);
    QString value = QStringLiteral("k");
    // The refusal is returned as a notice, yet the value is already emptied by the check itself,
    // so the caller must not expect the typed k back.
    const FieldAnswer refused =
        fieldHookAnswer(form, QStringLiteral("chkamt"), QStringLiteral("code"), value);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(test::noticeTexts(refused.outcome), QStringList{"Can only enter Y or N here "});
    EXPECT_EQ(value, QString());

    value = QStringLiteral("DISC");
    const FieldAnswer asked =
        fieldHookAnswer(form, QStringLiteral("chkunique"), QStringLiteral("code"), value);
    EXPECT_FALSE(asked.accepted);
    // Must stop the test here, since the question is dereferenced next and is present only when
    // the outcome asks.
    ASSERT_TRUE(asked.outcome.asks());
    EXPECT_EQ(asked.outcome.question->text, "This value DISC already exists. Do you want to view Details");
    // The first call may not touch the form; showing the record has to wait for the answer.
    EXPECT_TRUE(form.shown.isEmpty());
    Answers yes;
    // Answers are filed under the question's key, which is how the second call recognises that its
    // question is already settled.
    yes.give(asked.outcome.question->key, Answer::Yes);
    // The same value is passed again, and the check runs from the start. With Yes on file it does
    // not ask, accepts DISC and tells the form to show it.
    const FieldAnswer answered =
        fieldHookAnswer(form, QStringLiteral("chkunique"), QStringLiteral("code"), value, false, yes);
    EXPECT_TRUE(answered.accepted);
    EXPECT_FALSE(answered.outcome.asks());
    EXPECT_EQ(form.shown, QStringLiteral("DISC"));
    // Had either call gone through the prompt, its text would be in this list; it is printed on
    // failure to tell which one.
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

// A taken code is found as typed (an apostrophe in it, a blank after it, another case) and refused with its
// message before the save would meet the key.
TEST_P(ValueChecks, ATakenCodeIsFoundAsTyped)
{
    for (const test::TypedCode &c : test::typedCodes()) {
        // Stored once per code, before its typed spellings are tried, as a second insert would
        // meet the row already there.
        test::rows::of(QStringLiteral("billhdma"))
            .set(QStringLiteral("code"), c.stored)
            .name(c.stored)
            .insert(conn());
        for (const QString &typed : c.typed) {
            SCOPED_TRACE(typed.toStdString());
            FakeForm form(conn(), QStringLiteral("billhdma"), true);
            QString value = typed;
            // The message repeats the typed spelling, not the stored one, so the expected text is
            // built from typed.
            prompt.expectMessage(QStringLiteral("This value ") + typed + QStringLiteral(" already exists "));
            EXPECT_FALSE(
                runFieldHook(form, QStringLiteral("REMchkCodesforbill"), QStringLiteral("code"), value));
            EXPECT_TRUE(value.isEmpty());
            EXPECT_TRUE(prompt.allAnswered());
        }
    }
}

DRAV_DB_TEST_KINDS(ValueChecks);
