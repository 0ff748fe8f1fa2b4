/*
 * Runs analyseLedgers over a range of days on postings written to a test database, and compares
 * the rows, totals and titles it yields. Amounts are signed, debits positive and credits negative,
 * so closing is opening plus debit minus credit. Both end days count whole, and lines before the
 * range go into the opening figure. The last test covers unit formatting, which needs no postings.
 */
#include "LedgerFixture.h"

#include "accounts/books/LedgerAnalysis.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

class LedgerAnalysisTest : public LedgerTest {
protected:
    // Sets only the two days, so a test names just the options it is about and otherwise depends
    // on the defaults of LedgerAnalysisQuery.
    LedgerAnalysisQuery range(const char *from, const char *to)
    {
        LedgerAnalysisQuery q;
        q.from = day(from);
        q.to = day(to);
        return q;
    }
    static QStringList codes(const LedgerAnalysis &a)
    {
        QStringList out;
        for (const LedgerBalanceRow &r : a.rows)
            out << r.code;
        return out;
    }
    // Sets the group and subgroup, which the group filter tests need.
    void addLedger(const QString &code, const QString &grp, const QString &sgrp)
    {
        rows::client(code)
            .name(QStringLiteral("Name of ") + code)
            .grp(grp)
            .sgrp(sgrp)
            .balance(0)
            .insert(conn());
    }
};

TEST_P(LedgerAnalysisTest, FourFiguresPerLedgerOverTheRangeInCodeOrder)
{
    // Added out of code order, so A1 ahead of B1 in the result cannot come from insertion order.
    addAccount(QStringLiteral("B1"), QStringLiteral("Second"));
    addAccount(QStringLiteral("A1"), QStringLiteral("First"));
    addAccount(QStringLiteral("LATE"), QStringLiteral("Only later"));
    post("B1", "2024-04-12 09:00:00", "C", 40, "V9");
    post("A1", "2024-04-05 10:00:00", "D", 1000, "V1");
    // One second before the range, so it belongs to the opening: 1000 - 1 = 999. The next line, at
    // midnight, is already a credit within the range.
    post("A1", "2024-04-09 23:59:59", "C", 1, "V2");
    post("A1", "2024-04-10 00:00:00", "C", 200, "V3");
    post("A1", "2024-04-15 12:00:00", "D", 300, "V4");
    // Late on the last day yet still counted, so the upper bound cannot be the midnight that
    // starts that day. Debit is 300 + 50 = 350, and closing 999 + 350 - 200 = 1149.
    post("A1", "2024-04-20 23:59:30", "D", 50, "V5");
    post("A1", "2024-04-21 00:00:00", "C", 999, "V6");
    // With its first line after the range, LATE gets no row, even when the code range below ends
    // on it.
    post("LATE", "2024-04-21 08:00:00", "D", 10, "V7");

    const LedgerAnalysis a = analyseLedgers(range("2024-04-10", "2024-04-20"), &conn());
    // The outer parentheses keep the comma in the braces from splitting the macro's arguments; a
    // one-item list needs none.
    ASSERT_EQ(codes(a), (QStringList{"A1", "B1"}));
    const LedgerBalanceRow &r = a.rows.at(0);
    EXPECT_EQ(r.name, QStringLiteral("First"));
    EXPECT_DOUBLE_EQ(r.opening, 999);
    EXPECT_DOUBLE_EQ(r.debit, 350);
    EXPECT_DOUBLE_EQ(r.credit, 200);
    EXPECT_DOUBLE_EQ(r.closing, 1149);
    EXPECT_DOUBLE_EQ(a.rows.at(1).closing, -40);
    EXPECT_DOUBLE_EQ(a.totalClosing, 1109);
    EXPECT_DOUBLE_EQ(a.totalDebit, 350);
    EXPECT_DOUBLE_EQ(a.totalCredit, 240);

    LedgerAnalysisQuery only = range("2024-04-10", "2024-04-20");
    only.allLedgers = false;
    only.fromLedger = QStringLiteral("B1");
    only.toLedger = QStringLiteral("LATE");
    EXPECT_EQ(codes(analyseLedgers(only, &conn())), QStringList{"B1"});
}

TEST_P(LedgerAnalysisTest, BalanceOptionsWithAndWithoutHidingIdleLedgers)
{
    // Z1 nets to zero through floating sums; ZI is zero and idle; Z2 has a balance but no lines in range.
    for (const char *c : {"Z1", "ZI", "Z2", "CR", "DR"})
        addAccount(QString::fromLatin1(c), QString::fromLatin1(c));
    // In doubles 0.10 + 0.20 - 0.30 can leave about 5.6e-17, so comparing with exactly zero would
    // list Z1 under NonZero.
    post("Z1", "2024-04-01 10:00:00", "D", 0.10, "A");
    post("Z1", "2024-04-11 10:00:00", "D", 0.20, "B");
    post("Z1", "2024-04-12 10:00:00", "C", 0.30, "C");
    post("ZI", "2024-04-01 10:00:00", "D", 10, "D");
    post("ZI", "2024-04-02 10:00:00", "C", 10, "E");
    post("Z2", "2024-04-01 10:00:00", "D", 100, "F");
    post("CR", "2024-04-11 10:00:00", "C", 500, "G");
    post("DR", "2024-04-11 10:00:00", "D", 70, "H");

    struct Case {
        BalanceShow show;
        bool hide;
        QStringList expected;
    };
    // Idle means no line within the range, whatever the balance: hiding drops ZI and Z2 but keeps
    // Z1, which moved and came back to zero. The balance options look at closing, so Z2 is a debit
    // through its opening 100 alone.
    const Case cases[] = {
        {BalanceShow::All, false, {"CR", "DR", "Z1", "Z2", "ZI"}},
        {BalanceShow::All, true, {"CR", "DR", "Z1"}},
        {BalanceShow::Zero, false, {"Z1", "ZI"}},
        {BalanceShow::Zero, true, {"Z1"}},
        {BalanceShow::NonZero, false, {"CR", "DR", "Z2"}},
        {BalanceShow::NonZero, true, {"CR", "DR"}},
        {BalanceShow::Credit, false, {"CR"}},
        {BalanceShow::Debit, false, {"DR", "Z2"}},
        {BalanceShow::Debit, true, {"DR"}},
    };
    for (const Case &c : cases) {
        LedgerAnalysisQuery q = range("2024-04-10", "2024-04-20");
        q.show = c.show;
        q.hideIdle = c.hide;
        EXPECT_EQ(codes(analyseLedgers(q, &conn())), c.expected) << int(c.show) << " hide " << c.hide;
    }
}

TEST_P(LedgerAnalysisTest, GroupFiltersInterchangeDebtorsAndCodesWithQuotes)
{
    addLedger(QStringLiteral("D1"), QStringLiteral("DEBTOR"), QStringLiteral("DEBTOR"));
    addLedger(QStringLiteral("C1"), QStringLiteral("CREDITOR"), QStringLiteral("CREDITOR"));
    addLedger(QStringLiteral("O'1"), QStringLiteral("O'NEIL"), QStringLiteral("SUB"));
    addLedger(QStringLiteral("X1"), QStringLiteral("OTHER"), QStringLiteral("SUB"));
    for (const char *c : {"D1", "C1", "O'1", "X1"})
        post(QString::fromLatin1(c), "2024-04-11 10:00:00", "D", 5, "V");

    LedgerAnalysisQuery q = range("2024-04-10", "2024-04-20");
    q.group = QStringLiteral("DEBTOR");
    EXPECT_EQ(codes(analyseLedgers(q, &conn())), QStringList{"D1"});
    // Interchange widens the group DEBTOR to take in CREDITOR too, while X1 in OTHER stays out.
    q.interchangeDebtors = true;
    EXPECT_EQ(codes(analyseLedgers(q, &conn())), (QStringList{"C1", "D1"}));

    // An apostrophe ends a string in SQL, so a value pasted in unescaped would break the query.
    // The group and the code range are tried separately.
    LedgerAnalysisQuery quoted = range("2024-04-10", "2024-04-20");
    quoted.group = QStringLiteral("O'NEIL");
    EXPECT_EQ(codes(analyseLedgers(quoted, &conn())), QStringList{"O'1"});
    quoted.group.clear();
    quoted.allLedgers = false;
    quoted.fromLedger = quoted.toLedger = QStringLiteral("O'1");
    EXPECT_EQ(codes(analyseLedgers(quoted, &conn())), QStringList{"O'1"});
    EXPECT_EQ(analysisLedgerTitle(quoted), QStringLiteral("From Ledger O'1 to O'1"));

    LedgerAnalysisQuery none = range("2024-04-10", "2024-04-20");
    none.area = QStringLiteral("NOWHERE");
    EXPECT_TRUE(analyseLedgers(none, &conn()).rows.isEmpty());
}

TEST_P(LedgerAnalysisTest, MarkChoicesTreatNullAndBlankAsUnmarked)
{
    addAccount(QStringLiteral("M1"), QStringLiteral("Marks"));
    // Each amount is a different power of ten, so the debit sum shows which lines were counted:
    // 1110 is 10 + 100 + 1000. Only N is marked; Y, blank and a column left unset are unmarked.
    post("M1", "2024-04-11 10:00:00", "D", 1, "A", "JV", {{"active", "N"}});
    post("M1", "2024-04-11 10:00:00", "D", 10, "B", "JV", {{"active", "Y"}});
    post("M1", "2024-04-11 10:00:00", "D", 100, "C", "JV", {{"active", ""}});
    post("M1", "2024-04-11 10:00:00", "D", 1000, "D");

    const std::pair<MarkChoice, double> cases[] = {
        {MarkChoice::All, 1111}, {MarkChoice::Marked, 1}, {MarkChoice::Unmarked, 1110}};
    for (const auto &[marks, debit] : cases) {
        LedgerAnalysisQuery q = range("2024-04-10", "2024-04-20");
        q.marks = marks;
        const LedgerAnalysis a = analyseLedgers(q, &conn());
        // ASSERT stops the test here, before at(0) could read a row that is not there.
        ASSERT_EQ(a.rows.size(), 1);
        EXPECT_DOUBLE_EQ(a.rows.at(0).debit, debit) << int(marks);
    }
}

TEST_P(LedgerAnalysisTest, TitlesOfTheOptions)
{
    LedgerAnalysisQuery q = range("2024-04-01", "2025-03-31");
    q.show = BalanceShow::Debit;
    q.interchangeDebtors = true;
    q.marks = MarkChoice::Marked;
    q.hideIdle = true;
    // The trailing space must not turn into a double space in the ledger title.
    q.group = QStringLiteral("DEBTOR ");
    q.area = QStringLiteral("EAST");
    EXPECT_EQ(analysisDateTitle(q), QStringLiteral("From Date :- 01/Apr/2024 to Date :- 31/Mar/2025"));
    EXPECT_EQ(analysisLedgerTitle(q), QStringLiteral("List of all Ledgers for Group DEBTOR for Area EAST"));
    EXPECT_EQ(
        analysisFilterTitle(q),
        QStringLiteral("Marked Transactions Having Debit Balance with Debtors/Creditors InterChanged having "
                       "Transactions in this Date Range "));
}

DRAV_DB_TEST_KINDS(LedgerAnalysisTest);

TEST(LedgerAnalysisUnits, FiguresInUnitsHundredsThousandsAndLakhs)
{
    EXPECT_EQ(analysisAmount(12345, FigureUnit::Hundreds), QStringLiteral("123.45"));
    // 12.345 is rounded to two decimals, not cut off.
    EXPECT_EQ(analysisAmount(12345, FigureUnit::Thousands), QStringLiteral("12.35"));
    // A lakh is 100,000, so the figure is 2.50, and the minus sign becomes Cr.
    EXPECT_EQ(analysisBalance(-250000, FigureUnit::Lakhs), QStringLiteral("2.50 Cr"));
    // An amount that rounds to 0.00 is shown without a side.
    EXPECT_EQ(analysisBalance(0.001, FigureUnit::Units), QStringLiteral("0.00"));
    EXPECT_EQ(unitCaption(FigureUnit::Lakhs), QStringLiteral("In Lakhs"));
    EXPECT_TRUE(unitCaption(FigureUnit::Units).isEmpty());
}

} // namespace
} // namespace drav::test
