/*
 * Drives the ledger master form as a user would and checks what it leaves in the client and
 * accounts tables. Saving a ledger with an opening balance also posts a balanced voucher, and the
 * two must be stored or dropped together. Deletion is refused for ledgers with postings and for
 * those the program needs. Expected messages are queued before the click or key that brings them
 * up, since the form asks while handling it.
 */
#include "MastersFixture.h"
#include "masters/master/MasterOpeners.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"
#include "ui/picklist/ListForm.h"

using namespace drav;

class ClientMaster : public MastersTest {
protected:
    // Counts the lines of the opening vouchers the ledger appears in, the contra line included, so
    // a complete voucher gives 2 and no voucher gives 0.
    double opLines(const QString &code)
    {
        return scalar(QStringLiteral("select count(*) from accounts where tc = 'OP' and vcode in "
                                     "(select vcode from accounts where acode = ? and tc = 'OP')"),
                      {code});
    }
    // Needs an open form and stops short of saving, so the caller decides what happens at OK.
    void enterLedger(const QString &code, const QString &amount, const QString &side)
    {
        click("New");
        type("CODE", code);
        type("NAME", "Ledger " + code);
        type("grp", "DEBTOR");
        type("OPBAL", amount);
        type("opbaldc", side);
    }
};

TEST_P(ClientMaster, OpeningBalanceSavesTheLedgerAndItsVoucherTogether)
{
    ASSERT_TRUE(open(clientMasterDef()));
    enterLedger("L500", "500", "d");
    EXPECT_EQ(text("opbaldc"), QStringLiteral("D"));
    click("OK");
    EXPECT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar("select count(*) from client where code = 'L500'"), 1);
    EXPECT_EQ(opLines("L500"), 2);
    EXPECT_EQ(scalar("select amt from accounts where acode = 'L500' and tc = 'OP' and drcr = 'D'"), 500);
    // The other half of the voucher: a debit of 500 on the ledger is balanced by a credit of 500
    // on DIFFOPBA.
    EXPECT_EQ(scalar("select amt from accounts where acode = 'DIFFOPBA' and tc = 'OP' and drcr = 'C'"), 500);
    EXPECT_EQ(scalar("select count(*) from client where code = 'L500' and sgrp = "
                     "(select subgrp from pgroup where code = 'DEBTOR')"),
              1);

    // The form still stands on L500 after saving, so no search is needed. An opening balance of 0
    // removes both voucher lines, and the ledger can then be deleted.
    click("Edit");
    type("OPBAL", "0");
    click("OK");
    EXPECT_EQ(opLines("L500"), 0);

    prompt.expectMessage("Are you sure you want to delete L500", Answer::Yes);
    click("Delete");
    EXPECT_EQ(scalar("select count(*) from client where code = 'L500'"), 0);
}

TEST_P(ClientMaster, AFailedVoucherLeavesNeitherLedgerNorVoucher)
{
    ASSERT_TRUE(open(clientMasterDef()));
    enterLedger("LFAIL", "500", "D");
    // With the table renamed, the voucher cannot be written while the client table still works,
    // which makes the save fail halfway.
    conn().execute(QStringLiteral("alter table accounts rename to accounts_away"));
    prompt.expectMessage("");
    prompt.expectMessage("Changes are not saved");
    click("OK");
    // The name is put back before the checks, because the last of them reads accounts.
    conn().execute(QStringLiteral("alter table accounts_away rename to accounts"));
    EXPECT_FALSE(m_form->inEntry());
    EXPECT_EQ(scalar("select count(*) from client where code = 'LFAIL'"), 0);
    EXPECT_EQ(scalar("select count(*) from accounts where acode = 'LFAIL'"), 0);
}

TEST_P(ClientMaster, ALedgerWithPostingsIsNotDeleted)
{
    test::rows::client("AAUSED").name("Used").grp("DEBTOR").insert(conn());
    // An ordinary posting with code JV, not an opening voucher, is what ties the ledger down.
    conn().execute(QStringLiteral(
        "insert into accounts (drcr, acode, amt, tc, vcode) values ('D', 'AAUSED', 10, 'JV', 'J1')"));
    ASSERT_TRUE(open(clientMasterDef()));
    ASSERT_TRUE(m_form->model().seek("AAUSED"));
    // The search moves the recordset; putting the list's cursor on the same position brings that
    // ledger into the fields. CODE is checked before Delete so that the right ledger is tried.
    m_form->listGrid()->setCurrent(m_form->model().rs1().absolutePosition(), 0);
    test::settle();
    ASSERT_EQ(text("CODE"), QStringLiteral("AAUSED"));
    prompt.expectMessage("Are you sure you want to delete AAUSED", Answer::Yes);
    prompt.expectMessage("Cannot Delete this ledger, as this is referred in Transactions ");
    prompt.expectMessage("Sorry there is some error, Pls try later");
    click("Delete");
    EXPECT_EQ(scalar("select count(*) from client where code = 'AAUSED'"), 1);
}

// The ledgers the default data creates are the program's own: none of them can be deleted.
TEST_P(ClientMaster, TheDefaultLedgersAreNotDeleted)
{
    ASSERT_TRUE(open(clientMasterDef()));
    for (const char *code : {"CASH", "SALE", "OPBAL"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(m_form->model().seek(QString::fromLatin1(code)));
        m_form->listGrid()->setCurrent(m_form->model().rs1().absolutePosition(), 0);
        test::settle();
        ASSERT_EQ(text("CODE"), QString::fromLatin1(code));
        prompt.expectMessage(QStringLiteral("Are you sure you want to delete ") + code, Answer::Yes);
        // The reason differs from the one for a ledger with postings, so this shows a separate
        // rule at work.
        prompt.expectMessage("Cannot Delete this ledger, as the program needs it");
        prompt.expectMessage("Sorry there is some error, Pls try later");
        click("Delete");
        EXPECT_EQ(scalar("select count(*) from client where code = ?", {QString::fromLatin1(code)}), 1);
    }
}

DRAV_DB_TEST_KINDS(ClientMaster);

TEST_P(ClientMaster, AGroupOutsideTheAccountGroupsOpensTheGroupList)
{
    ASSERT_TRUE(open(clientMasterDef()));
    click("New");
    type("CODE", "LG");
    // Leaving the group field opens the list as a modal window inside type(), so the handler that
    // closes it with Escape has to be in place first.
    prompt.expectModal(QStringLiteral("lISTfORM"), [](QObject *o) {
        auto *list = qobject_cast<ListForm *>(o);
        QTest::keyClick(list->findText(), Qt::Key_Escape);
        return list->result();
    });
    type("grp", "NOGRP");
    // A cancelled list clears the unknown group instead of keeping it; a known one typed in small
    // letters is accepted and shown in capitals.
    EXPECT_EQ(text("grp"), QString());
    type("grp", "debtor");
    EXPECT_EQ(text("grp"), QStringLiteral("DEBTOR"));
}
