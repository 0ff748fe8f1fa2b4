/*
 * Exercises ledger balances from posting to report: balances up to a moment, debtor and creditor
 * totals, the closing and group trial lists, and the jobs that rebuild stored balances and opening
 * vouchers. Balances are signed, debit minus credit, so a creditor's figure is negative. Tests
 * post balanced two-line vouchers through the normal path, and insert rows directly where they
 * need data that is damaged or out of date. The last test covers item quantities, rates and small
 * formatting helpers.
 */
#include "PostingFixture.h"

#include "accounts/posting/Balances.h"
#include "accounts/posting/LedgerRebuild.h"
#include "accounts/posting/VoucherPosting.h"
#include "core/AppError.h"
#include "core/format/NumberFormat.h"
#include "stock/ItemQueries.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

// The ledgers start with super group OLD or PL, which differs from what pgroup holds, so a rebuild
// that carries groups over can be seen. INCOME has no super group, the case in which a ledger
// keeps its own.
class Balances : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        conn().execute("insert into pgroup (code, name, subgrp) values ('DEBTOR','Debtors','CURASSET')");
        conn().execute("insert into pgroup (code, name, subgrp) values ('CREDITOR','Creditors','CURLIAB')");
        conn().execute("insert into pgroup (code, name, subgrp) values ('INCOME','Income','')");
        addLedger("D1", "Debtor One", "DEBTOR", "OLD");
        addLedger("D2", "Debtor Two", "DEBTOR", "OLD");
        addLedger("K1", "Creditor", "CREDITOR", "OLD");
        addLedger("SALES", "Sales", "INCOME", "PL");
    }
    // Debits dr and credits cr with the same amount. An empty result from postVoucher means that
    // it had nothing to report.
    void post(const QString &vcode, const QString &dr, const QString &cr, double amt, const QString &when)
    {
        QList<Voucher> v{line(vcode, dr, "D", amt, when), line(vcode, cr, "C", amt, when)};
        EXPECT_TRUE(postVoucher(v, {}, QString(), QString()).isEmpty());
    }
    // Refreshes the opening vouchers and expects a refusal: the texts it leaves for the form.
    QStringList refusedTexts()
    {
        // A refresh that goes through is recorded as a failure without stopping the caller; the
        // empty list returned then fails the caller's check on the number of texts. An exception
        // other than Refusal isn't caught here.
        try {
            (void)refreshOpBalances("CLIENT", true);
            ADD_FAILURE() << "refreshed";
        } catch (const Refusal &r) {
            return noticeTexts(refusedOutcome(r));
        }
        return {};
    }
};

TEST_P(Balances, ADayTakesEveryLineOfThatDayAndNoneOfTheNext)
{
    post("V1", "D1", "SALES", 100, "2019-04-15 23:59:30");
    post("V2", "D1", "SALES", 7, "2019-04-16 00:00:00");
    const QDateTime apr15(QDate(2019, 4, 15), QTime(0, 0));
    EXPECT_DOUBLE_EQ(getLedgerBal("D1", apr15), 100);
    EXPECT_DOUBLE_EQ(getLedgerBal("SALES", apr15), -100);
    EXPECT_DOUBLE_EQ(getLedgerBal("D1", QDateTime(QDate(2019, 4, 16), QTime(0, 0))), 107);
    // With the flag set, the time of day counts, by whole minutes: 23:58 leaves out the line at
    // 23:59:30, while 23:59 takes it in.
    EXPECT_DOUBLE_EQ(getLedgerBal("D1", QDateTime(QDate(2019, 4, 15), QTime(23, 58)), true), 0);
    EXPECT_DOUBLE_EQ(getLedgerBal("D1", QDateTime(QDate(2019, 4, 15), QTime(23, 59)), true), 100);
    EXPECT_DOUBLE_EQ(getLedgerBal("K1", apr15), 0);
    // Credits are given as a positive figure here, unlike the signed ledger balance of -100 above.
    EXPECT_DOUBLE_EQ(getClientCredit("SALES", apr15), 100);
    EXPECT_DOUBLE_EQ(getSgrpBal("PL", apr15), -100);
    EXPECT_DOUBLE_EQ(getGrpBal("DEBTOR", apr15), 100);
    // A caller's filter is bound, its column checked.
    EXPECT_DOUBLE_EQ(
        getLedgerBal("D1", QDateTime(QDate(2019, 4, 30), QTime(0, 0)), false, {{"vcode", "=", {"V2"}}}), 7);
    // A column name can't be bound as a parameter, so one that isn't known has to throw before it
    // reaches the SQL.
    EXPECT_THROW(getLedgerBal("D1", apr15, false, {{"amt; drop table accounts", "=", {1}}}), AppError);
}

TEST_P(Balances, DebtorsAndCreditorsBySideOfTheirBalance)
{
    // After the three vouchers D1 stands at 100, D2 at -30, K1 at -45 and SALES at -100 + 30 + 45
    // = -25.
    post("V1", "D1", "SALES", 100, "2019-04-10 10:00:00");
    post("V2", "SALES", "D2", 30, "2019-04-10 10:00:00"); // a debtor with a credit balance
    post("V3", "SALES", "K1", 45, "2019-04-10 10:00:00");
    const QDateTime day(QDate(2019, 4, 30), QTime(0, 0));
    QStringList debtors, creditors;
    // The sign of the balance decides the side, not the ledger's own group: D2 belongs to DEBTOR
    // but is listed with the creditors, giving -30 - 45 = -75. SALES is in neither list despite
    // its credit balance. The group name may be padded and in lower case.
    EXPECT_DOUBLE_EQ(getDebtCredBal("DEBTOR", day, &debtors), 100);
    EXPECT_DOUBLE_EQ(getDebtCredBal(" creditor ", day, &creditors), -75);
    EXPECT_EQ(debtors, QStringList{"D1"});
    EXPECT_EQ(creditors, (QStringList{"D2", "K1"}));

    // The sort column is passed by reference and rewritten to its qualified name, so it must be a
    // variable, and the caller sees the changed text afterwards.
    QString order = "grp";
    Recordset rs = closingBalSql(day, false, {}, {}, order, "DESC");
    EXPECT_EQ(order, "client.grp");
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.text("acode"), "SALES"); // INCOME sorts first descending
    EXPECT_DOUBLE_EQ(rs.number("closbal"), -25);
    post("V4", "K1", "SALES", 45, "2019-04-11 10:00:00");
    order = "NAME";
    // V4 brings K1 to -45 + 45 = 0. The false flag drops such ledgers; with true, as in the next
    // call, K1 is still listed.
    EXPECT_EQ(closingBalSql(day, false, {}, {}, order, "ASC").recordCount(), 3); // K1 settled
    EXPECT_EQ(closingBalSql(day, true, "CREDITOR", {}, order, "ASC").recordCount(), 1);
    order = "amt desc; --";
    EXPECT_THROW(closingBalSql(day, true, {}, {}, order, "ASC"), AppError);
}

TEST_P(Balances, RebuildRestoresBalancesAndGroups)
{
    // The lines give D1 100, SALES -100 + 40 = -60 and K1 -40, which the rebuild must find again
    // after the damage done below.
    post("V1", "D1", "SALES", 100, "2019-04-10 10:00:00");
    post("V2", "SALES", "K1", 40, "2019-04-10 10:00:00");
    conn().execute("update accounts set acode = 'd1' where acode = 'D1'"); // typed in lower case
    conn().execute("insert into accounts (drcr, acode, amt, vdate, vcode, tc) values "
                   "('D','GHOST',5,'2019-04-10 00:00:00','V9','JV')");
    // Every ledger gets a wrong balance, including D2, which has no lines at all: the rebuild must
    // reset it to 0 and not just visit ledgers with postings.
    conn().execute("update CLIENT set balance = 999, sgrp = 'X'");
    conn().execute("update accounts set grp = 'WRONG', sgrp = NULL");
    // A side of X counts neither way, so K1 stays at -40 and the 7 shows up only as a notice.
    conn().execute("insert into accounts (drcr, acode, amt, vdate, vcode, tc) values "
                   "('X','K1',7,'2019-04-10 00:00:00','V8','JV')");
    // What the rebuild found wrong, for the form: each side that is neither debit nor credit, then the
    // ledgers that are missing.
    const Outcome rebuilt = updLedgerBalances("CLIENT", false);
    // Problems found in the data come back as notices; they don't stop the rebuild.
    EXPECT_TRUE(rebuilt.done);
    EXPECT_EQ(noticeTexts(rebuilt),
              (QStringList{"drcr X not defined ",
                           "Following clients doesnot exist in MASTER.THIS MAY AFFECT YOUR TRIAL BALANCE, "
                           "PLEASE  CONTACT YOUR DEALER\r\nGHOST"}));
    EXPECT_DOUBLE_EQ(balanceOf("D1"), 100);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), -60);
    EXPECT_DOUBLE_EQ(balanceOf("K1"), -40);
    EXPECT_DOUBLE_EQ(balanceOf("D2"), 0);
    EXPECT_EQ(count("accounts", "acode = 'd1' and grp = 'DEBTOR' and sgrp = 'CURASSET'"), 1);
    EXPECT_EQ(count("CLIENT", "code = 'SALES' and sgrp = 'X'"), 1); // a group without super group keeps it
    // There is no ledger to take a group from, so the line keeps the one it had.
    EXPECT_EQ(count("accounts", "acode = 'GHOST' and grp = 'WRONG'"), 1);
}

// The rebuild writes only what differs; a change of case alone is a change (names are shown as typed).
TEST_P(Balances, RebuildCarriesChangesOfCaseAndLeavesSettledRows)
{
    post("V1", "D1", "SALES", 100, "2019-04-10 10:00:00");
    // This first run settles everything, so what the second run changes comes from the edits of
    // case in between.
    EXPECT_TRUE(updLedgerBalances("CLIENT", true).notices.isEmpty());
    // The bill's name differs from the ledger's new name in case alone. A comparison that ignores
    // case would see no difference and leave the bill as it is.
    rows::bill("B1", "SA").acode("D1").name("debtor one").insert(conn());
    conn().execute("update CLIENT set name = 'DEBTOR ONE', grp = 'debtor' where code = 'D1'");
    conn().execute("update pgroup set subgrp = 'CurAsset' where code = 'DEBTOR'");
    expectQuiet(updLedgerBalances("CLIENT", true));
    SqlResult q = conn().run("select name from bill where billno = 'B1'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "DEBTOR ONE");
    q.finish();
    SqlResult lines = conn().run("select grp, sgrp from accounts where acode = 'D1'");
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.value(0).toString().trimmed(), "debtor");
    EXPECT_EQ(lines.value(1).toString().trimmed(), "CurAsset");
    lines.finish();
    EXPECT_DOUBLE_EQ(balanceOf("D1"), 100);
    EXPECT_DOUBLE_EQ(balanceOf("SALES"), -100);
}

TEST_P(Balances, OpeningVouchersAreRebuilt)
{
    addLedger("DIFFOPBA", "Difference");
    // The side is given in lower case and must still be read as credit.
    conn().execute("update CLIENT set opbal = 250, opbaldc = 'c' where code = 'K1'");
    conn().execute("update CLIENT set opbal = 80 where code = 'D1'"); // no side: debit
    conn().execute("update CLIENT set opbal = 0, opbaldc = 'D' where code = 'D2'");
    conn().execute("update CLIENT set opbal = 12, opbaldc = 'D' where code = 'DIFFOPBA'");
    post("V1", "D1", "SALES", 100, "2019-04-10 10:00:00");
    // A leftover opening line for D2, whose opening balance is now 0. The refresh has to remove it
    // and write nothing in its place.
    conn().execute("insert into accounts (drcr, acode, amt, vdate, vcode, tc) values ('D','D2',3,'1900-01-01 "
                   "00:00:00','OP000001','OP')");
    const Outcome refreshed = refreshOpBalances("CLIENT", true);
    EXPECT_TRUE(refreshed.done);
    EXPECT_TRUE(refreshed.notices.isEmpty());
    // K1, D1 and DIFFOPBA have an opening balance, and each gets a voucher of two lines: its own
    // and the opposite one on DIFFOPBA.
    EXPECT_EQ(count("accounts", "tc = 'OP'"), 6);
    EXPECT_DOUBLE_EQ(balanceOf("K1"), -250);
    // The opening 80 and the posted 100 make 180.
    EXPECT_DOUBLE_EQ(balanceOf("D1"), 180);
    EXPECT_DOUBLE_EQ(balanceOf("D2"), 0);
    EXPECT_DOUBLE_EQ(balanceOf("DIFFOPBA"), 250 - 80); // its own opening lines cancel out
    EXPECT_EQ(
        count(
            "accounts",
            "tc = 'OP' and acode = 'K1' and drcr = 'C' and narr = 'Opening Balance' and Cacode = 'DIFFOPBA'"),
        1);
    EXPECT_EQ(scalar("select count(distinct vcode) from accounts where tc = 'OP'"), 3);
}

// With the ledger locks on, a locked ledger's opening voucher is neither rewritten nor written anew by the
// refresh: it is refused whole and every opening voucher stays as it was.
TEST_P(Balances, OpeningVouchersRespectLedgerLocks)
{
    addLedger("DIFFOPBA", "Difference");
    conn().execute("update CLIENT set opbal = 250, opbaldc = 'C' where code = 'K1'");
    // This refresh runs before the locks are switched on, to have an opening voucher in place: 250
    // on K1 and the opposite 250 on DIFFOPBA.
    ASSERT_TRUE(refreshOpBalances("CLIENT", true).done);
    const double rows = count("accounts", "tc = 'OP'");
    ASSERT_EQ(rows, 2);
    setTun("sylmclosing", "Y");

    // A locked ledger whose stored opening would be rewritten.
    lockLedger("K1", QDate(2019, 3, 31));
    conn().execute("update CLIENT set opbal = 300 where code = 'K1'");
    QStringList texts = refusedTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith("Sorry  client (K1)"));
    EXPECT_EQ(texts[1], "Cannot save this transaction as this violates the Lock date for client ");
    EXPECT_EQ(count("accounts", "tc = 'OP' and amt = 250"), rows);
    EXPECT_DOUBLE_EQ(balanceOf("K1"), -250);

    // A locked ledger that would get a first opening voucher.
    conn().execute("delete from CLIENTLOCK");
    // The lock on K1 has been cleared, so D1 alone stands in the way now.
    lockLedger("D1", QDate(2019, 3, 31));
    conn().execute("update CLIENT set opbal = 80 where code = 'D1'");
    texts = refusedTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("Sorry this client is locked upto"));
    EXPECT_TRUE(texts[1].contains("violates the Lock date"));
    EXPECT_TRUE(texts[2].startsWith("Error in voucher posting OP"));
    // K1 is no longer locked and its ledger says 300, yet its voucher still holds 250: the refusal
    // over D1 undid or prevented that change as well.
    EXPECT_EQ(count("accounts", "tc = 'OP' and amt = 250"), rows);
    EXPECT_EQ(count("accounts", "tc = 'OP' and acode = 'D1'"), 0);
}

TEST_P(Balances, GroupTrialPerGroup)
{
    // The groups end at DEBTOR 100, INCOME -100 + 40 - 40 = -100 and CREDITOR -40 + 40 = 0, so
    // CREDITOR shows whether zero groups are listed.
    post("V1", "D1", "SALES", 100, "2019-04-10 10:00:00");
    post("V2", "SALES", "K1", 40, "2019-04-10 10:00:00");
    post("V3", "K1", "SALES", 40, "2019-04-10 10:00:00");
    const QDateTime day(QDate(2019, 4, 30), QTime(0, 0));
    Recordset all = fillGroupTrial({}, day, true, "code", "ASC");
    EXPECT_EQ(all.recordCount(), 3);
    EXPECT_EQ(all.text("code"), "CREDITOR");
    EXPECT_DOUBLE_EQ(all.number("balance"), 0);
    Recordset nonZero = fillGroupTrial({}, day, false, "balance", "DESC");
    EXPECT_EQ(nonZero.recordCount(), 2);
    EXPECT_EQ(nonZero.text("code"), "DEBTOR");
    // The first argument narrows the list to one super group, and an empty direction is accepted.
    Recordset under = fillGroupTrial("CURLIAB", day, true, "code", "");
    EXPECT_EQ(under.recordCount(), 1);
    EXPECT_THROW(fillGroupTrial({}, day, true, "code; delete from accounts", ""), AppError);
}

TEST_P(Balances, ItemQuantitiesAndRates)
{
    struct Line {
        const char *billNo, *tc;
        double qty;
        const char *ri;
        double rate;
        QVariant date;
    };
    const Line lines[] = {{"O1", "IO", 10, "R", 1, "2019-04-01 00:00:00"},
                          {"S1", "SA", 3, "I", 5, "2019-04-02 00:00:00"},
                          {"S2", "SA", 2, "I", 6, "2019-04-02 00:00:00"},
                          {"S3", "SA", 4, "X", 9, QVariant()},
                          {"S4", "SA", 1, "I", 7, "2019-04-01 00:00:00"}};
    for (const Line &l : lines)
        rows::billtr(l.billNo, l.tc, "PCM")
            .batch("B1")
            .qty(l.qty)
            .stockMark(l.ri)
            .rate(l.rate)
            .date(l.date)
            .insert(conn());
    plantStock([&] { conn().execute("update billtr set \"cancel\" = 'Y' where billno = 'S4'"); });
    // The sum is 10 - 3 - 2 = 5. Naming S1 leaves that bill out, 10 - 2 = 8, and the true flag
    // leaves out the 10 of O1, -3 - 2 = -5.
    EXPECT_DOUBLE_EQ(getItemQtySum("PCM", "B1", {}, false), 5);
    EXPECT_DOUBLE_EQ(getItemQtySum("PCM", "B1", "S1", false), 8);
    EXPECT_DOUBLE_EQ(getItemQtySum("PCM", "B1", {}, true), -5);
    // S1 and S2 share the latest date and S2's rate of 6 is the one taken. The 9 of S3 has no
    // date, and the 7 of S4 is cancelled.
    EXPECT_DOUBLE_EQ(getLastRate("PCM", TxCode::Sale), 6);
    EXPECT_DOUBLE_EQ(getLastRate("NONE", TxCode::Sale), 0);
    // A missing date gives eleven spaces, not an empty string.
    EXPECT_EQ(fmtDateVal(QVariant(), "dd/MM/yyyy"), QString(11, ' '));
    EXPECT_EQ(fmtDateVal("2019-04-02 00:00:00", "dd/MM/yyyy"), "02/04/2019");
    EXPECT_TRUE(isBillTc("SA"));
    // The match is exact in case and padding, so a code has to be trimmed and in upper case before
    // it is asked about.
    EXPECT_FALSE(isBillTc("sa"));
    EXPECT_FALSE(isBillTc("SA "));
}

} // namespace

// Googletest runs TEST_P cases only for an instantiated suite, so a new fixture needs such a line
// too.
DRAV_DB_TEST_KINDS(Balances);
