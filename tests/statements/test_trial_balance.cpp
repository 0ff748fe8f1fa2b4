/*
 * Checks the ledger trial, the group trial, the rebuild of the opening balances and the printed
 * form of both lists against ledgers written into a test database. Most tests call threeLedgers(),
 * pass a TrialQuery to trialBalance() or groupTrial(), and compare the codes, the totals or the
 * text made from the returned list. The tests on tiny balances and on openings write their own
 * ledgers, since they need other amounts. Changing an amount or date in threeLedgers() therefore
 * shifts the expected figures of several tests at once.
 */
#include "StatementFixture.h"

#include "accounts/statements/TrialBalance.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/db/Connection.h"
#include "support/OutcomeTexts.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

class TrialBalanceTest : public StatementTest {
protected:
    // A +250, B -250, C nets to 0; a line of A late on 31/Mar and one at the first moment of 1/Apr.
    void threeLedgers()
    {
        ledger("A", "Alpha", "DEBTOR", "G1");
        ledger("B", "Beta", "CREDITOR", "G2");
        ledger("C", "Gamma", "CASH", "G1");
        group("G1", "Group One", "ROOT");
        group("G2", "Group Two", "ROOT");
        // No ledger belongs to G3, so it can appear only in a group trial that shows zeros.
        group("G3", "Group Three", "OTHER");
        balance("A", 200);
        balance("A", 50, "2024-03-31 23:59:30");
        // Up to 31/Mar A holds 200 + 50 = 250; with this line it holds 1250, which is how a test
        // sees that the day's end was passed.
        balance("A", 1000, "2024-04-01 00:00:00");
        balance("B", -250);
        balance("C", 100);
        balance("C", -100);
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as which
    // lines are present.
    static QStringList codes(const BalanceList &l)
    {
        QStringList out;
        for (const BalanceLine &b : l.lines)
            out << b.code;
        return out;
    }
};

TEST_P(TrialBalanceTest, LedgersSitOnTheSideOfTheirBalanceUpToTheEndOfTheDay)
{
    threeLedgers();
    struct Case {
        const char *name;
        QDate asOn;
        bool showZero;
        QStringList codes;
        double debit, credit;
    } cases[] = {
        {"as on 31/Mar", day("2024-03-31"), false, {"A", "B"}, 250, 250},
        {"zero balances shown", day("2024-03-31"), true, {"A", "B", "C"}, 250, 250},
        {"before the late line", day("2024-03-30"), false, {"A", "B"}, 200, 250},
        {"no date: every line", QDate(), false, {"A", "B"}, 1250, 250},
    };
    for (const Case &c : cases) {
        TrialQuery q;
        q.asOn = c.asOn;
        q.showZero = c.showZero;
        const BalanceList l = trialBalance(q, &conn());
        EXPECT_EQ(codes(l), c.codes) << c.name;
        EXPECT_DOUBLE_EQ(l.debitTotal, c.debit) << c.name;
        EXPECT_DOUBLE_EQ(l.creditTotal, c.credit) << c.name;
        // The net is expected exactly when the two sides differ: for 200 against 250 and 1250
        // against 250, but not for 250 against 250.
        EXPECT_EQ(l.showsNet(), c.debit != c.credit) << c.name;
    }
    TrialQuery q;
    q.asOn = day("2024-03-31");
    const BalanceList l = trialBalance(q, &conn());
    EXPECT_DOUBLE_EQ(l.lines.at(0).debit, 250);
    EXPECT_DOUBLE_EQ(l.lines.at(0).credit, 0);
    EXPECT_DOUBLE_EQ(l.lines.at(1).debit, 0);
    EXPECT_DOUBLE_EQ(l.lines.at(1).credit, 250);
    EXPECT_EQ(l.lines.at(1).grp, QStringLiteral("G2"));
}

TEST_P(TrialBalanceTest, FiltersAndOrdersComeFromTheQueryNotFromText)
{
    threeLedgers();
    // Only codes are compared here. The code list asks for C then B and gets B then C, so it
    // selects lines and does not order them. The group with a quote matches no ledger, so its list
    // is empty; run as SQL, its "or" would have let lines through.
    struct Case {
        const char *name;
        TrialQuery q;
        QStringList codes;
    } cases[] = {
        {"group", {.showZero = true, .grp = "G1"}, {"A", "C"}},
        {"super group", {.showZero = true, .sgrp = "CREDITOR"}, {"B"}},
        {"code list", {.showZero = true, .codes = {"C", "B"}}, {"B", "C"}},
        {"by code, descending",
         {.showZero = true, .order = BalanceOrder::Code, .descending = true},
         {"C", "B", "A"}},
        {"a quote in a group is a value", {.showZero = true, .grp = "G1' or '1'='1"}, {}},
        {"line filter", {.showZero = true, .filter = {{"acode", "<>", {"B"}}}}, {"A", "C"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(trialBalance(c.q, &conn())), c.codes) << c.name;
    // A filter's value can be bound but its column name cannot, so an unknown name has to be
    // refused before any statement runs.
    TrialQuery bad{.filter = {{"vcode; drop table accounts", "=", {"x"}}}};
    EXPECT_THROW(trialBalance(bad, &conn()), AppError);
}

TEST_P(TrialBalanceTest, GroupTrialKeepsParentAndZeroFiltersWithADate)
{
    threeLedgers();
    // G1 adds A's 250 and C's 0 to a debit of 250, G2 is B's 250 credit. In this trial grp selects
    // by the parent, so OTHER finds G3. By balance the order is signed: -250 comes before 250.
    struct Case {
        const char *name;
        TrialQuery q;
        QStringList codes;
    } cases[] = {
        {"no date", {.order = BalanceOrder::Code}, {"G1", "G2"}},
        {"with a date", {.asOn = day("2024-03-31"), .order = BalanceOrder::Code}, {"G1", "G2"}},
        {"zero groups",
         {.asOn = day("2024-03-31"), .showZero = true, .order = BalanceOrder::Code},
         {"G1", "G2", "G3"}},
        {"parent with a date", {.asOn = day("2024-03-31"), .showZero = true, .grp = "OTHER"}, {"G3"}},
        {"by balance", {.asOn = day("2024-03-31"), .order = BalanceOrder::Balance}, {"G2", "G1"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(groupTrial(c.q, &conn())), c.codes) << c.name;
    const BalanceList l = groupTrial({.asOn = day("2024-03-31"), .order = BalanceOrder::Code}, &conn());
    EXPECT_DOUBLE_EQ(l.lines.at(1).credit, 250);
    EXPECT_DOUBLE_EQ(l.lines.at(1).debit, 0);
    // In a group's line grp holds the parent, where in a ledger's line it holds the ledger's
    // group.
    EXPECT_EQ(l.lines.at(1).grp, QStringLiteral("ROOT"));
}

// Zero balances are hidden at the places shown: a ledger at 0.001 to 0.004 shows 0.00 on both sides and
// is hidden with the zeros; 0.005 shows 0.01 and stays. The group trial follows the same rule.
TEST_P(TrialBalanceTest, ZeroBalancesAreHiddenAtThePlacesShown)
{
    // Each ledger has a group of its own; in a shared one the three would add to 0.006 and hide
    // the rule being checked.
    group("G1", "Group One", "ROOT");
    group("G2", "Group Two", "ROOT");
    group("G3", "Group Three", "ROOT");
    ledger("TINY", "Tiny", "DEBTOR", "G1");
    ledger("NEG", "Negative tiny", "DEBTOR", "G2");
    ledger("HALF", "Half a paisa", "DEBTOR", "G3");
    balance("TINY", 0.004);
    balance("NEG", -0.003);
    balance("HALF", 0.005);
    TrialQuery hide{.order = BalanceOrder::Code};
    EXPECT_EQ(codes(trialBalance(hide, &conn())), QStringList{"HALF"});
    EXPECT_EQ(codes(groupTrial(hide, &conn())), QStringList{"G3"});
    TrialQuery show{.showZero = true, .order = BalanceOrder::Code};
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(codes(trialBalance(show, &conn())), (QStringList{"HALF", "NEG", "TINY"}));
    const BalanceList l = trialBalance(hide, &conn());
    ASSERT_EQ(l.lines.size(), 1);
    // The amount in the list is itself rounded, not only its printed text.
    EXPECT_DOUBLE_EQ(l.lines.at(0).debit, 0.01);
}

TEST_P(TrialBalanceTest, OpeningBalancesAreRebuiltOnlyByAManagerAndWhole)
{
    ledger("DIFFOPBA", "Difference", "LIAB");
    ledger("K1", "Capital", "CAPITAL");
    conn().execute(QStringLiteral("update CLIENT set opbal = 250, opbaldc = 'C' where code = 'K1'"));
    balance("K1", 40); // the trial does not tally: one side only
    ASSERT_TRUE(trialBalance({}, &conn()).showsNet());

    app().userLevel = UserLevel::User;
    EXPECT_FALSE(mayRebuildOpenings(app().userLevel));
    // The rebuild checks the level itself, so a caller that skips mayRebuildOpenings() is still
    // stopped, and no voucher is written.
    EXPECT_THROW(rebuildOpeningBalances(QStringLiteral("CLIENT"), &conn()), AppError);
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP'")), 0);

    app().userLevel = UserLevel::Manager;
    EXPECT_TRUE(rebuildOpeningBalances(QStringLiteral("CLIENT"), &conn()).done);
    // K1's opening of 250 gives two rows, its own and the one against the difference ledger.
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP'")), 2);

    // A failure half way (the difference ledger is gone once the old vouchers are deleted) keeps them.
    conn().execute(QStringLiteral("update CLIENT set opbal = 300 where code = 'K1'"));
    conn().execute(QStringLiteral("delete from CLIENT where code = 'DIFFOPBA'"));
    // A missing ledger comes back as an Outcome with a notice, while a level too low throws.
    const Outcome refused = rebuildOpeningBalances(QStringLiteral("CLIENT"), &conn());
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(noticeTexts(refused), QStringList{"The ledger code DIFFOPBA  does not exist in ledgers"});
    // The amount tells old from new: K1's opening is now 300, so two rows at 250 can only be the
    // vouchers of the first rebuild.
    EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("tc = 'OP' and amt = 250")), 2);
}

TEST_P(TrialBalanceTest, PrintsKeepTheirRowsInMemoryWithTheNetLine)
{
    threeLedgers();
    const int tablesBefore = int(conn().database().tables().size());
    BalanceList equal = trialBalance({.asOn = day("2024-03-31")}, &conn());
    ColumnReport a = trialBalanceReport(equal, {}, day("2024-03-31"));
    ColumnReport b = trialBalanceReport(equal, {}, day("2024-03-31"));
    EXPECT_EQ(int(conn().database().tables().size()), tablesBefore)
        << "two prints in one second leave no table";
    EXPECT_EQ(a.headings[0], QStringLiteral("  Trial Balance As On 31/Mar/2024"));
    ASSERT_EQ(a.columns.size(), 5);
    EXPECT_EQ(a.rows.recordCount(), 2);
    EXPECT_TRUE(a.footers[1].isEmpty());
    EXPECT_EQ(b.rows.recordCount(), 2);

    // The net is credit less debit: 1001 - 1000 gives 1.00, the reverse -1.00. A difference of
    // 0.004 is 0.00 at two places, so no net line is expected.
    struct Case {
        double debit, credit;
        const char *net;
    } cases[] = {{1000, 1001, "1.00"}, {1001, 1000, "-1.00"}, {1000.004, 1000, nullptr}};
    for (const Case &c : cases) {
        BalanceList l;
        l.lines << BalanceLine{"X", "X", "G", c.debit, 0} << BalanceLine{"Y", "Y", "G", 0, c.credit};
        // The list is built by hand, so its totals have to be summed before the report is made.
        sumBalanceList(l);
        const ColumnReport r =
            trialBalanceReport(l, QStringLiteral("Sundry Debtors Wise List As on "), day("2024-03-31"));
        // A caption that is given gets the date added at its end; the empty one above gave the
        // standard title.
        EXPECT_EQ(r.headings[0], QStringLiteral("Sundry Debtors Wise List As on 31/Mar/2024"));
        if (!c.net) {
            EXPECT_TRUE(r.footers[1].isEmpty());
            continue;
        }
        EXPECT_EQ(r.footers[0], QStringLiteral("@#"));
        EXPECT_EQ(r.footers[1], QStringLiteral("Net: ").leftJustified(60) + QString::fromLatin1(c.net));
    }
}

TEST_P(TrialBalanceTest, GroupTrialLinesPutTheTotalsUnderTheAmountColumns)
{
    threeLedgers();
    const BalanceList l = groupTrial({.asOn = day("2024-03-31"), .order = BalanceOrder::Code}, &conn());
    const QStringList lines = groupTrialLines(l, day("2024-03-31"));
    EXPECT_EQ(lines.first(), QStringLiteral("Group Wise Trial Balance As On 31/Mar/2024"));
    const QString total = lines.last();
    // The debit takes positions 37 to 53 and the credit 55 to 71, so the line ends with the credit
    // at 72 characters.
    EXPECT_EQ(total.size(), 72);
    EXPECT_EQ(total.mid(37, 17).trimmed(), QStringLiteral("250.00"));
    EXPECT_EQ(total.mid(55, 17).trimmed(), QStringLiteral("250.00"));
    EXPECT_EQ(total.mid(37, 17), lines.at(4).mid(37, 17))
        << "the first group's debit stands in the same place";
    EXPECT_EQ(lines.size(), 4 + 2 + 2);
}

DRAV_DB_TEST_KINDS(TrialBalanceTest);

} // namespace
} // namespace drav::test
