/*
 * Checks how an account's opening balance becomes a two-line OP voucher in accounts, and how
 * saving, editing, locking and deleting the account keep the client row, the voucher and the
 * balances in step. Some tests drive the real form through enterLedger and editOpening; others
 * call the hooks directly on a HookContext, or on a GridContext for several rows at once. In the
 * balances a debit is positive and a credit negative, so a voucher moves its ledger and the contra
 * ledger by opposite amounts. Set m_code before editOpening, which finds the record by it.
 */
#include "HookContext.h"
#include "core/Utility.h"
#include "core/settings/SettingsStore.h"
#include "masters/MastersFixture.h"
#include "masters/master/ClientLedger.h"
#include "masters/master/MasterOpeners.h"
#include "support/Rows.h"
#include "ui/grid/Grid.h"

using namespace drav;

namespace {

struct OpLine {
    QString acode, drcr, narr, refno, billno, vcode;
    double amt = 0;
    QDateTime vdate;
};

} // namespace

class AccountRules : public MastersTest {
protected:
    void enterLedger(const QString &code, const QString &amount, const QString &side)
    {
        click("New");
        type("CODE", code);
        type("NAME", "Ledger " + code);
        type("grp", "DEBTOR");
        type("OPBAL", amount);
        type("opbaldc", side);
    }
    void editOpening(const QString &amount)
    {
        // A failed ASSERT in a helper leaves just the helper; the test itself goes on after the
        // call.
        ASSERT_TRUE(m_form->model().seek(m_code));
        // seek moves the model, and the list grid is then put on the same row. The CODE field is
        // checked before Edit so that a wrong ledger is never changed.
        m_form->listGrid()->setCurrent(m_form->model().rs1().absolutePosition(), 0);
        test::settle();
        ASSERT_EQ(text("CODE"), m_code);
        click("Edit");
        ASSERT_TRUE(m_form->inEntry());
        type("OPBAL", amount);
    }
    // The lines of the ledger's opening-balance voucher, the ledger's own line first.
    QList<OpLine> opLines(const QString &code)
    {
        // The inner select finds the voucher by the ledger's own line; the outer one fetches all
        // lines with that vcode, so the contra line comes too. The case expression sorts the
        // ledger's own line to index 0.
        SqlResult q = conn().run(
            QStringLiteral("select acode, drcr, amt, narr, refno, billno, vcode, vdate from accounts "
                           "where tc = 'OP' and vcode in (select vcode from accounts where acode = ? and "
                           "tc = 'OP') order by case when acode = ? then 0 else 1 end"),
            {code, code});
        QList<OpLine> out;
        // The values follow the member order of OpLine, not the query's: amt is column 2 but comes
        // after the strings, next to last.
        while (q.next())
            out.append({toText(q.value(0)).trimmed(), toText(q.value(1)), toText(q.value(3)),
                        toText(q.value(4)).trimmed(), toText(q.value(5)), toText(q.value(6)),
                        toNumber(q.value(2)), toDateTime(q.value(7))});
        return out;
    }
    double balance(const QString &code)
    {
        return scalar(QStringLiteral("select coalesce(balance, 0) from client where code = ?"), {code});
    }
    // The posting's messages for a contra ledger that does not exist, once each, then the form's.
    void expectMissingContra()
    {
        prompt.expectMessage("does not exist in ledgers");
        prompt.expectMessage("Error in voucher posting");
        prompt.expectMessage("Changes are not saved");
    }
    QString m_code;
};

TEST_P(AccountRules, OpeningBalanceBecomesTheTwoLineOpVoucher)
{
    ASSERT_TRUE(open(clientMasterDef()));
    // The contra ledger may already hold a balance, so it is compared with its starting value
    // rather than with zero.
    const double contraBefore = balance("DIFFOPBA");
    struct Case {
        const char *code, *side, *contraSide;
        double balance;
    };
    // The credit case types a small c, which must reach the voucher as C; a debit of 1000 gives a
    // balance of 1000 and a credit -1000.
    for (const Case &c : {Case{"LDEB", "D", "C", 1000}, Case{"LCRE", "c", "D", -1000}}) {
        SCOPED_TRACE(c.code);
        enterLedger(c.code, "1000", c.side);
        click("OK");
        EXPECT_FALSE(m_form->inEntry());
        const QList<OpLine> lines = opLines(c.code);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].acode, QString::fromLatin1(c.code));
        EXPECT_EQ(lines[0].drcr, QString::fromLatin1(c.side).toUpper());
        EXPECT_EQ(lines[0].refno, QStringLiteral("OPBAL"));
        EXPECT_EQ(lines[1].acode, QStringLiteral("DIFFOPBA"));
        EXPECT_EQ(lines[1].drcr, QString::fromLatin1(c.contraSide));
        EXPECT_NE(lines[1].refno, QStringLiteral("OPBAL"));
        for (const OpLine &l : lines) {
            EXPECT_DOUBLE_EQ(l.amt, 1000);
            EXPECT_EQ(l.narr, QStringLiteral("Opening Balance"));
            EXPECT_EQ(l.vdate.date(), QDate(1900, 1, 1));
            EXPECT_TRUE(l.billno.trimmed().isEmpty());
            EXPECT_EQ(l.vcode, lines[0].vcode);
        }
        EXPECT_DOUBLE_EQ(balance(c.code), c.balance);
        EXPECT_EQ(scalar("select count(*) from client where code = ? and sgrp = 'DEBTOR'", {c.code}), 1);
    }
    // One debit and one credit of 1000 against the contra ledger leave it where it was.
    EXPECT_DOUBLE_EQ(balance("DIFFOPBA"), contraBefore);
}

TEST_P(AccountRules, ASaveReplacesTheVoucherAndZeroRemovesIt)
{
    ASSERT_TRUE(open(clientMasterDef()));
    const double contraBefore = balance("DIFFOPBA");
    m_code = "LRE";
    enterLedger(m_code, "1000", "D");
    click("OK");
    // value(0) gives an empty OpLine when there is no voucher, so the check below fails instead of
    // the list being read past its end.
    const QString first = opLines(m_code).value(0).vcode;
    ASSERT_FALSE(first.isEmpty());

    // The amount is the same, yet the voucher is written anew: the old vcode disappears and the
    // balance must stay at 1000, not reach 2000.
    editOpening("1000");
    click("OK");
    const QList<OpLine> again = opLines(m_code);
    ASSERT_EQ(again.size(), 2);
    EXPECT_NE(again[0].vcode, first);
    EXPECT_EQ(scalar("select count(*) from accounts where vcode = ?", {first}), 0);
    EXPECT_DOUBLE_EQ(balance(m_code), 1000);
    // The ledger's debit of 1000 is the contra ledger's credit, hence 1000 below the start;
    // removing the voucher later brings it back.
    EXPECT_DOUBLE_EQ(balance("DIFFOPBA"), contraBefore - 1000);

    editOpening("0");
    click("OK");
    EXPECT_TRUE(opLines(m_code).isEmpty());
    EXPECT_DOUBLE_EQ(balance(m_code), 0);
    EXPECT_DOUBLE_EQ(balance("DIFFOPBA"), contraBefore);
}

// A voucher that cannot be removed or posted leaves the account as it was before the save: row, voucher
// and balances.
TEST_P(AccountRules, ARefusedVoucherRollsTheAccountSaveBack)
{
    ASSERT_TRUE(open(clientMasterDef()));
    m_code = "LLOCK";
    enterLedger(m_code, "1000", "D");
    click("OK");
    const QString vcode = opLines(m_code).value(0).vcode;

    setSettingValue(QStringLiteral("sylmclosing"), QStringLiteral("Y"), &conn());
    // The lock date of 31 March 2020 lies after the voucher's date of 1 January 1900, so replacing
    // the voucher would touch a locked period.
    conn().execute(QStringLiteral("insert into CLIENTLOCK (acode, lockdt) values (?, ?)"),
                   {m_code, QDateTime(QDate(2020, 3, 31), QTime(0, 0))});
    editOpening("2000");
    prompt.expectMessage("Sorry  client (LLOCK)");
    prompt.expectMessage("will delete the locked client");
    prompt.expectMessage("Changes are not saved");
    click("OK");
    EXPECT_TRUE(prompt.allAnswered());
    // The row, the voucher and the balance must all still show the first save; the unchanged vcode
    // proves that the old voucher was not posted again.
    EXPECT_DOUBLE_EQ(scalar("select opbal from client where code = ?", {m_code}), 1000);
    EXPECT_EQ(opLines(m_code).value(0).vcode, vcode);
    EXPECT_DOUBLE_EQ(balance(m_code), 1000);

    // A contra ledger that does not exist: the new voucher is refused and the old one stays.
    setSettingValue(QStringLiteral("sylmclosing"), QStringLiteral("N"), &conn());
    setSettingValue(QStringLiteral("sygnopbalac"), QStringLiteral("NOSUCH"), &conn());
    editOpening("3000");
    expectMissingContra();
    click("OK");
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_DOUBLE_EQ(scalar("select opbal from client where code = ?", {m_code}), 1000);
    EXPECT_EQ(opLines(m_code).value(0).vcode, vcode);
    EXPECT_DOUBLE_EQ(balance(m_code), 1000);

    // A new account under the same failure is not written at all.
    enterLedger("LNEW", "500", "C");
    expectMissingContra();
    click("OK");
    EXPECT_EQ(scalar("select count(*) from client where code = 'LNEW'"), 0);
    EXPECT_EQ(scalar("select count(*) from accounts where acode = 'LNEW'"), 0);
}

TEST_P(AccountRules, AnEmptyGroupIsRefusedWithTheFocusInIt)
{
    ASSERT_TRUE(open(clientMasterDef()));
    click("New");
    type("CODE", "LNOGRP");
    type("OPBAL", "100");
    type("opbaldc", "D");
    // grp is never typed, and the form must stay in entry with the focus there so that the clerk
    // can fill it.
    prompt.expectMessage("Cannot leave group empty");
    click("OK");
    EXPECT_TRUE(m_form->inEntry());
    EXPECT_EQ(QApplication::focusWidget(), m_form->control("grp"));
    EXPECT_EQ(scalar("select count(*) from client where code = 'LNOGRP'"), 0);
}

TEST_P(AccountRules, RequiredFieldsAndExistingCodeAreRefusedBeforeAnyWrite)
{
    struct Case {
        const char *code, *grp, *message, *focus;
    };
    const double before = scalar("select count(*) from client");
    // With code and group both empty the code is reported first. The lower-case diffopba clashes
    // with the existing DIFFOPBA, and that refusal moves no focus.
    for (const Case &c :
         {Case{"", "DEBTOR", "Cannot leave CODE empty", "CODE"},
          Case{"LX", " ", "Cannot leave group empty", "grp"}, Case{"", "", "Cannot leave CODE empty", "CODE"},
          Case{"diffopba", "DEBTOR", "Ledger Code already exists", ""}}) {
        SCOPED_TRACE(c.message);
        HookContext ctx(conn(), "CLIENT", "client");
        ctx.adding = true;
        ctx.set("CODE", c.code);
        ctx.set("NAME", "Name");
        ctx.set("grp", c.grp);
        ctx.set("OPBAL", 100.0);
        ctx.set("opbaldc", "D");
        prompt.expectMessage(c.message);
        EXPECT_EQ(runMasterHook(ctx, "OK"), HookAnswer::Reject);
        EXPECT_EQ(ctx.focused, QString::fromLatin1(c.focus));
    }
    EXPECT_EQ(scalar("select count(*) from client"), before);
    // Each case carried an opening balance of 100, so an early posting would show here as voucher
    // lines.
    EXPECT_EQ(scalar("select count(*) from accounts"), 0);
}

TEST_P(AccountRules, TheSideIsWrittenInCapitalsAndOnlyDebitOrCredit)
{
    struct Case {
        const char *typed, *kept;
        bool accepted;
    };
    // A refused x is still handed back as X, so the capitals do not depend on the side being
    // accepted; an empty side is refused as well.
    for (const Case &c :
         {Case{"d", "D", true}, Case{"C", "C", true}, Case{"x", "X", false}, Case{"", "", false}}) {
        HookContext ctx(conn(), "CLIENT", "client");
        QString value = QString::fromLatin1(c.typed);
        if (!c.accepted) prompt.expectMessage("Opening Balance can only be (D)ebit/(C)redit");
        EXPECT_EQ(runFieldHook(ctx, "chkopbaldcclient", "opbaldc", value), c.accepted) << c.typed;
        EXPECT_EQ(value, QString::fromLatin1(c.kept));
    }
}

// Answers as a grid view: the hook then takes its data from changedRows(), pairs of a code and the
// columns changed in that row.
class GridContext : public HookContext {
public:
    using HookContext::HookContext;
    bool isGridView() const override { return true; }
    QList<QPair<QString, QVariantMap>> changedRows() const override { return rows; }
    QList<QPair<QString, QVariantMap>> rows;
};

TEST_P(AccountRules, GridViewRowsFollowTheRulesAndFailTogether)
{
    // Both ledgers start on the debit side. GA's row then changes it to C, while GB's row sends an
    // amount alone and must fall back on the stored D.
    for (const char *code : {"GA", "GB"})
        test::rows::client(QString::fromLatin1(code))
            .name("Old")
            .grp("DEBTOR")
            .set({{"opbal", 0}, {"opbaldc", "D"}})
            .insert(conn());
    GridContext grid(conn(), "CLIENT", "client");
    grid.rows = {{"GA", {{"NAME", "New"}, {"OPBAL", 300.0}, {"opbaldc", "C"}}}, {"GB", {{"OPBAL", 200.0}}}};
    EXPECT_EQ(runMasterHook(grid, "OK"), HookAnswer::Done);
    EXPECT_DOUBLE_EQ(scalar("select amt from accounts where acode = 'GA' and tc = 'OP' and drcr = 'C'"), 300);
    EXPECT_DOUBLE_EQ(scalar("select amt from accounts where acode = 'GB' and tc = 'OP' and drcr = 'D'"), 200);
    EXPECT_EQ(scalar("select count(*) from client where code = 'GA' and sgrp = 'DEBTOR'"), 1);

    // The second row's voucher is locked: the first row's change goes back with it.
    setSettingValue(QStringLiteral("sylmclosing"), QStringLiteral("Y"), &conn());
    conn().execute(QStringLiteral("insert into CLIENTLOCK (acode, lockdt) values ('GB', ?)"),
                   {QDateTime(QDate(2020, 3, 31), QTime(0, 0))});
    grid.rows = {{"GA", {{"NAME", "Newer"}, {"OPBAL", 400.0}}}, {"GB", {{"OPBAL", 250.0}}}};
    prompt.expectMessage("Sorry  client (GB)");
    prompt.expectMessage("will delete the locked client");
    EXPECT_EQ(runMasterHook(grid, "OK"), HookAnswer::Failed);
    // GA came first and had no lock of its own, yet its name, opbal, voucher and balance must all
    // be back at 300 credit: the rows of one grid save stand or fall together.
    EXPECT_EQ(scalar("select count(*) from client where code = 'GA' and name = 'New' and opbal = 300"), 1);
    EXPECT_DOUBLE_EQ(scalar("select amt from accounts where acode = 'GA' and tc = 'OP'"), 300);
    EXPECT_DOUBLE_EQ(scalar("select coalesce(balance, 0) from client where code = 'GA'"), -300);
}

TEST_P(AccountRules, ALedgerWithAnOpeningVoucherIsKeptUntilItsBalanceIsZero)
{
    test::rows::client("LDEL").name("Del").grp("DEBTOR").insert(conn());
    ASSERT_TRUE(createClientOpeningVoucher(conn(), "LDEL", 50, "D").done);
    HookContext ctx(conn(), "CLIENT", "client");
    ctx.code = "LDEL";
    prompt.expectMessage("Are you sure you want to delete LDEL", Answer::No);
    // Declining is not a failure, so the hook answers Done and the ledger stays.
    EXPECT_EQ(runMasterHook(ctx, "DEL"), HookAnswer::Done);
    prompt.expectMessage("Are you sure you want to delete LDEL", Answer::Yes);
    prompt.expectMessage("Cannot Delete this ledger, as this is referred in Transactions ");
    EXPECT_EQ(runMasterHook(ctx, "DEL"), HookAnswer::Failed);
    EXPECT_EQ(scalar("select count(*) from client where code = 'LDEL'"), 1);

    // An amount of 0 takes the voucher away, and with it the reference that blocked the delete.
    ASSERT_TRUE(createClientOpeningVoucher(conn(), "LDEL", 0, "D").done);
    prompt.expectMessage("Are you sure you want to delete LDEL", Answer::Yes);
    EXPECT_EQ(runMasterHook(ctx, "DEL"), HookAnswer::Done);
    EXPECT_EQ(scalar("select count(*) from client where code = 'LDEL'"), 0);
    // Three calls, one deletion: the declined and the refused call must not requery.
    EXPECT_EQ(ctx.requeries, 1);
}

TEST_P(AccountRules, TradeLedgersAreTheSaleAndPurchaseSubGroups)
{
    struct Case {
        const char *code;
        QVariant sgrp;
        bool trade;
    };
    // The sub-group is compared trimmed and without regard to case, but as a whole: saleretu
    // between blanks counts, SALES does not although it begins with SALE, and a null is no trade
    // ledger.
    const Case cases[] = {{"TL1", QStringLiteral("SALE"), true},
                          {"TL2", QStringLiteral(" saleretu "), true},
                          {"TL3", QStringLiteral("Purc"), true},
                          {"TL4", QStringLiteral("PURCRETU"), true},
                          {"TL5", QStringLiteral("SALES"), false},
                          {"TL6", QStringLiteral("DEBTOR"), false},
                          {"TL7", QVariant(), false}};
    for (const Case &c : cases)
        test::rows::client(QString::fromLatin1(c.code)).name("Trade test").set("sgrp", c.sgrp).insert(conn());
    for (const Case &c : cases)
        EXPECT_EQ(isTradeLedger(QString::fromLatin1(c.code), &conn()), c.trade) << c.code;
    EXPECT_FALSE(isTradeLedger(QStringLiteral("NOSUCH"), &conn()));
}

DRAV_DB_TEST_KINDS(AccountRules);
