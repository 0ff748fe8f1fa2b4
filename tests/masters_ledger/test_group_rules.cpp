/*
 * Checks when the group master lets a group be deleted and what its form demands of a sub-group.
 * The tests plant rows, then run the DEL hook or drive the form by clicks and typed text, and read
 * the table back to see what really happened. Messages are announced to prompt before the step
 * that raises them, and allAnswered then tells whether they came. One test answers the hook's
 * question itself, without prompt.
 */
#include "HookContext.h"
#include "masters/MastersFixture.h"
#include "masters/master/MasterOpeners.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

using namespace drav;

class GroupRules : public MastersTest {
protected:
    // Stores the code as the name too and DEBTOR as the sub-group, so a test varies just the code
    // and the fixed flag, Y or N.
    void addGroup(const QString &code, const QString &fixed)
    {
        conn().execute(
            QStringLiteral("insert into pgroup (code, name, subgrp, fixed) values (?, ?, 'DEBTOR', ?)"),
            {code, code, fixed});
    }
    void addLedger(const QString &code, const QString &grp)
    {
        test::rows::client(code).name(code).grp(grp).insert(conn());
    }
    double groups(const QString &code)
    {
        return scalar(QStringLiteral("select count(*) from pgroup where code = ?"), {code});
    }
};

TEST_P(GroupRules, AFixedOrUsedGroupStays)
{
    addGroup("FIXEDG", "Y");
    addGroup("USEDG", "N");
    addGroup("USEDFX", "Y");
    addGroup("FREEG", "N");
    addLedger("L1", "USEDG");
    addLedger("L2", "USEDFX");
    struct Case {
        const char *code, *refusal;
    };
    // Use by an account is reported before the fixed flag.
    for (const Case &c : {Case{"FIXEDG", "Cannot Delete this Group, as this is Fixed"},
                          Case{"USEDG", "Cannot Delete this Group, as this is referred in Ledgers "},
                          Case{"USEDFX", "Cannot Delete this Group, as this is referred in Ledgers "},
                          Case{"FREEG", nullptr}}) {
        SCOPED_TRACE(c.code);
        HookContext ctx(conn(), "PGROUP", "PGROUP");
        ctx.code = c.code;
        // Even a group that will be refused gets the question first; its refusal is the second
        // message and follows the Yes.
        prompt.expectMessage(QStringLiteral("Are you sure you want to delete ") + c.code, Answer::Yes);
        if (c.refusal) prompt.expectMessage(c.refusal);
        EXPECT_EQ(runMasterHook(ctx, "DEL"), c.refusal ? HookAnswer::Failed : HookAnswer::Done);
        // A refused group must keep its one row and a deleted one have none, so the hook's answer
        // is checked against the table.
        EXPECT_EQ(groups(c.code), c.refusal ? 1 : 0);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_P(GroupRules, NoToTheQuestionDeletesNothing)
{
    addGroup("FREEG", "N");
    HookContext ctx(conn(), "PGROUP", "PGROUP");
    ctx.code = "FREEG";
    prompt.expectMessage("Are you sure you want to delete FREEG", Answer::No);
    // Done covers a declined deletion as well as a completed one, so the row count is needed to
    // tell them apart.
    EXPECT_EQ(runMasterHook(ctx, "DEL"), HookAnswer::Done);
    EXPECT_EQ(groups("FREEG"), 1);
    EXPECT_EQ(ctx.requeries, 0);
}

// The hook itself shows nothing: it stops on its question with nothing written, and run again with the
// answer it hands its refusal back for the form to show.
TEST_P(GroupRules, TheHookAsksAndRefusesThroughItsAnswer)
{
    addGroup("USEDG", "N");
    addGroup("FREEG", "N");
    addLedger("L1", "USEDG");
    for (const char *code : {"USEDG", "FREEG"}) {
        SCOPED_TRACE(code);
        HookContext ctx(conn(), "PGROUP", "PGROUP");
        ctx.code = code;
        const HookAnswer asked = masterHookAnswer(ctx, "DEL");
        // ASSERT, not EXPECT: the lines below read the question's text and key, so the test must
        // stop here if the hook did not ask.
        ASSERT_TRUE(asked.outcome.asks());
        EXPECT_EQ(asked.outcome.question->text, QStringLiteral("Are you sure you want to delete ") + code);
        EXPECT_EQ(asked.outcome.question->defaultAnswer, Answer::No);
        EXPECT_TRUE(asked.outcome.notices.isEmpty());
        EXPECT_EQ(groups(code), 1);

        Answers yes;
        // The answer is filed under the question's own key, and the second run gets it together
        // with the same ctx.
        yes.give(asked.outcome.question->key, Answer::Yes);
        const HookAnswer answered = masterHookAnswer(ctx, "DEL", yes);
        EXPECT_FALSE(answered.outcome.asks());
        const bool used = QLatin1String(code) == QLatin1String("USEDG");
        EXPECT_EQ(answered, used ? HookAnswer::Failed : HookAnswer::Done);
        EXPECT_EQ(test::noticeTexts(answered.outcome),
                  used ? QStringList{"Cannot Delete this Group, as this is referred in Ledgers "}
                       : QStringList{});
        EXPECT_EQ(groups(code), used ? 1 : 0);
    }
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shown().join(" | ").toStdString();
}

TEST_P(GroupRules, TheFormRefusesAnEmptySubGroupAndSavesAComplete)
{
    addGroup("PLAIN", "N");
    ASSERT_TRUE(open(groupMasterDef()));
    click("New");
    type("CODE", "NEWG");
    type("NAME", "New group");
    // CODE and NAME are filled but subgrp is not, so OK must refuse, keep the form in entry and
    // put the focus on the empty field.
    prompt.expectMessage("Cannot leave sub group empty");
    click("OK");
    EXPECT_TRUE(m_form->inEntry());
    EXPECT_EQ(QApplication::focusWidget(), m_form->control("subgrp"));
    EXPECT_EQ(groups("NEWG"), 0);

    // Only a fixed group may stand as a sub-group: any other opens the list of the fixed groups, where
    // Escape leaves the field empty and a choice fills it.
    QStringList offered;
    // Builds the handler for one opening of the list. keys is copied into the inner lambda, which
    // runs after the outer one has returned; offered stays a reference so that the codes reach the
    // test.
    const auto answerList = [&offered](const QString &keys) {
        return [&offered, keys](QObject *o) {
            auto *list = qobject_cast<ListForm *>(o);
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Choose Group..."));
            Recordset rows = list->recordset();
            for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                offered << rows.text(QStringLiteral("code")).trimmed();
            test::typeKeys(list->grid(), keys);
            return list->result();
        };
    };
    prompt.expectModal(QStringLiteral("lISTfORM"), answerList(QStringLiteral("\x1b")));
    type("subgrp", "PLAIN");
    EXPECT_EQ(text("subgrp"), QString());
    EXPECT_TRUE(offered.contains(QStringLiteral("CREDITOR")));
    EXPECT_FALSE(offered.contains(QStringLiteral("PLAIN")));
    // Five backspaces, one for each letter of PLAIN, then CRED and Enter, which picks CREDITOR.
    prompt.expectModal(QStringLiteral("lISTfORM"), answerList(QStringLiteral("\b\b\b\b\bCRED\r")));
    type("subgrp", "PLAIN");
    EXPECT_EQ(text("subgrp"), QStringLiteral("CREDITOR"));
    EXPECT_TRUE(prompt.allAnswered());
    // A fixed group typed in any letter case stays, as stored, without the list.
    type("subgrp", "creditor");
    EXPECT_EQ(text("subgrp"), QStringLiteral("CREDITOR"));
    click("OK");
    EXPECT_FALSE(m_form->inEntry());
    // One query on both columns, so a NEWG row saved with another sub-group would not count.
    EXPECT_EQ(scalar("select count(*) from pgroup where code = 'NEWG' and subgrp = 'CREDITOR'"), 1);
}

DRAV_DB_TEST_KINDS(GroupRules);
