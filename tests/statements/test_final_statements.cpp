/*
 * Draws the trading account, the profit and loss account and the balance sheet from small sets of
 * ledgers and compares rows, totals and results with figures worked out by hand. The tests write
 * ledgers and lines through the fixture first, then draw a statement or run the check of the
 * books. Balances go in signed, debit positive and credit negative, while the credit side of a
 * statement holds positive figures. Where two statements share a result, such as the gross or net
 * figure, they are also compared with each other.
 */
#include "StatementFixture.h"

#include "accounts/posting/Balances.h"
#include "accounts/statements/BalanceSheet.h"
#include "accounts/statements/TradingAccount.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

using FinalStatementsTest = StatementTest;

// Takes the labels as they stand, in row order and with their spaces, since the expected lists
// check both.
QStringList labels(const StatementSide &side)
{
    QStringList out;
    for (const StatementRow &r : side.rows)
        out << r.label;
    return out;
}

// Gives the closing stock as a figure, so these cases set no stock valuer.
StatementOptions specified(double closing)
{
    return {.asOn = day("2024-03-31"),
            .closingBasis = QStringLiteral("Closing Stock as Specified"),
            .specifiedClosing = closing};
}

TEST_P(FinalStatementsTest, TradingAccountBalancesOnTheGrossResult)
{
    // A row for the gross result makes both sides total the same. In the first case the debits are
    // 1000 + 6000 = 7000 and the credits 10000 + 2000 = 12000, so a profit of 5000 joins the debit
    // side and both come to 12000. In the second, sales of 4000 against purchases of 6000 put a
    // loss of 2000 on the credit side, and both come to 6000.
    struct Case {
        const char *name;
        QList<std::tuple<const char *, const char *, double>> ledgers; // code, super group, balance
        StatementOptions options;
        double debit, credit, gps;
        QStringList debitRows, creditRows;
    } cases[] = {
        {"gross profit with a specified closing stock",
         {{"OS", "OPSTK", 1000}, {"P1", "PURC", 6000}, {"S1", "SALE", -10000}},
         specified(2000),
         12000,
         12000,
         5000,
         {"OS", "Purchase", "P1", " Gross Profit "},
         {
             "Sale",
             "S1",
             "Closing Stock ",
         }},
        {"gross loss, a specified 0 adds no row",
         {{"P1", "PURC", 6000}, {"S1", "SALE", -4000}},
         specified(0),
         6000,
         6000,
         -2000,
         {"Purchase", "P1"},
         {"Sale", "S1", " Gross Loss  "}},
        {"two purchase returns with their total",
         {{"P1", "PURC", 9000}, {"R1", "PURCRETU", -5000}, {"R2", "PURCRETU", -3000}, {"S1", "SALE", -1000}},
         specified(0),
         1000,
         1000,
         0,
         {"Purchase", "P1", "Purchase Return ", "R1", "R2", " TOTAL ", " Gross Profit "},
         {"Sale", "S1"}},
        {"closing stock voucher in any case: the ledgers only",
         {{"P1", "PURC", 500}, {"CS", "CLSTK", -800}, {"SR", "SALERETU", 100}},
         {.asOn = day("2024-03-31"), .closingBasis = QStringLiteral("closing STOCK Voucher")},
         700,
         700,
         200,
         {"Purchase", "P1", " Gross Profit "},
         {"Sale Return", " Less SR", "Closing Stock", " Add CS"}},
    };
    // In the third case returns of 8000 leave purchases of 1000, equal to the sales, and the
    // profit row still appears for a result of 0. In the fourth the sale return of 100 comes off
    // the closing stock of 800, and 700 against purchases of 500 leaves 200.
    for (const Case &c : cases) {
        // The cases share one database, so the ledgers and lines of the case before would
        // otherwise enter these totals.
        conn().execute(QStringLiteral("delete from accounts"));
        conn().execute(QStringLiteral("delete from CLIENT"));
        for (const auto &[code, sgrp, amount] : c.ledgers) {
            ledger(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(sgrp));
            balance(QString::fromLatin1(code), amount);
        }
        const TradingAccount t = drawTradingAccount(c.options, &conn());
        EXPECT_DOUBLE_EQ(t.debit.total, c.debit) << c.name;
        EXPECT_DOUBLE_EQ(t.credit.total, c.credit) << c.name;
        EXPECT_DOUBLE_EQ(t.gps, c.gps) << c.name;
        QStringList debitRows = c.debitRows, creditRows = c.creditRows;
        if (c.gps < 0) creditRows.last() = QStringLiteral(" Gross Loss  ");
        EXPECT_EQ(labels(t.debit), debitRows) << c.name;
        // Only the leading credit rows are compared, so further rows after them do not fail the
        // case; the debit rows must match in full.
        EXPECT_EQ(labels(t.credit).mid(0, creditRows.size()), creditRows) << c.name;
    }
}

TEST_P(FinalStatementsTest, TradingAccountDetails)
{
    ledger("R1", "Return One", "PURCRETU");
    ledger("R2", "Return Two", "PURCRETU");
    ledger("S1", "Sales", "SALE");
    // As given: its subgroup kept with trailing blanks, as an older program left it.
    rows::client("S2").name("Counter Sales").grp("SALE").sgrp("SALE  ").balance(0).insertAsGiven(conn());
    // Z1 has a stored prvbal but no lines: the graph must show it at 0, not 70, and the debit side
    // must leave it out.
    ledger("Z1", "Zero Purchase", "PURC");
    conn().execute(QStringLiteral("update CLIENT set prvbal = 70 where code = 'Z1'"));
    balance("R1", -5000);
    balance("R2", -3000);
    balance("S1", -10000);
    balance("S2", -1000);

    int asked = 0;
    // The options below name no basis, so this also pins the default one that reaches the valuer,
    // along with the statement's date.
    setStockValuer([&asked](const QString &basis, const QDate &asOn) {
        ++asked;
        EXPECT_EQ(basis, QStringLiteral("Last Purchase"));
        EXPECT_EQ(asOn, day("2024-03-31"));
        return 750.0;
    });
    const TradingAccount t = drawTradingAccount({.asOn = day("2024-03-31")}, &conn());
    EXPECT_EQ(asked, 1);
    EXPECT_DOUBLE_EQ(t.closingStock, 750);
    // Returns shown positive reduce the debit side; sales stored with or without trailing blanks are sales.
    EXPECT_DOUBLE_EQ(t.credit.total, 11750);
    // The credits are 10000 + 1000 + 750 = 11750. The returns of 8000 are the sole balances on the
    // debit side and count against it, so the gross result is 19750.
    EXPECT_DOUBLE_EQ(t.gps, 11750 + 8000);
    QList<double> graph;
    for (const StatementPoint &p : t.graph)
        if (p.label.startsWith(QStringLiteral("Return"))) graph << p.value;
    // The graph keeps the sign of the balance, unlike the rows of the account.
    EXPECT_EQ(graph, (QList<double>{-5000, -3000}));
    bool zeroInGraph = false;
    for (const StatementPoint &p : t.graph)
        zeroInGraph |= p.label == QStringLiteral("Zero Purchase") && p.value == 0;
    EXPECT_TRUE(zeroInGraph);
    EXPECT_FALSE(labels(t.debit).contains(QStringLiteral("Zero Purchase")));
    EXPECT_EQ(t.graph.last().label, QStringLiteral("Gross Profit"));

    // The profit and loss account starts from the same gross result.
    EXPECT_DOUBLE_EQ(drawProfitLoss({.asOn = day("2024-03-31")}, &conn()).gross, t.gps);
}

TEST_P(FinalStatementsTest, ProfitAndLossAndTheBalanceSheet)
{
    ledger("S1", "Sales", "SALE");
    ledger("OI", "Interest", "OTHINC");
    ledger("EX", "Rent", "EXPNI");
    ledger("PL", "Old Loss", "PL");
    ledger("CAP", "Capital", "CAPITAL");
    ledger("CASH", "Cash", "CASH");
    ledger("D1", "Debtor One", "DEBTOR");
    ledger("D2", "Debtor Two", "DEBTOR");
    group("CAPITAL", "Capital Account");
    group("CASH", "Cash in Hand");
    group("DEBTOR", "Sundry Debtors");
    group("CREDITOR", "Sundry Creditors");
    balance("S1", -500);
    balance("OI", -100);
    balance("EX", 40);
    balance("PL", 10);
    balance("CAP", -1000);
    balance("D1", 300);
    balance("D2", -100);
    // Cash takes the opposite of the other balances, 1350, so the books tally; without that the
    // two sides of the balance sheet could not agree.
    balance("CASH", 1000 + 500 + 100 - 40 - 10 - 300 + 100);
    const StatementOptions o{.asOn = day("2024-03-31"),
                             .closingBasis = QStringLiteral("Closing Stock voucher")};

    const ProfitLoss p = drawProfitLoss(o, &conn());
    EXPECT_DOUBLE_EQ(p.gross, 500);
    // The gross 500 plus interest of 100, less rent of 40 and the old loss of 10.
    EXPECT_DOUBLE_EQ(p.net, 550);
    EXPECT_EQ(p.debit.rows.last().label, QStringLiteral("Net Profit"));
    EXPECT_DOUBLE_EQ(p.debit.total, p.credit.total);

    // Without interchange the debtors are netted to 300 - 100 = 200, and the sides are 1350 + 200
    // and 1000 + 550, both 1550. With it D2's credit balance of 100 moves to the creditors' line,
    // the debtors stay at 300, and both sides come to 1650.
    struct Case {
        bool interchange;
        QStringList assets, liabilities;
    } cases[] = {
        {false, {"Cash in Hand", "Sundry Debtors"}, {"Capital Account", "Net Profit"}},
        {true, {"Cash in Hand", "Sundry Debtors"}, {"Capital Account", "Sundry Creditors", "Net Profit"}},
    };
    for (const Case &c : cases) {
        const BalanceSheet bs = drawBalanceSheet(o, c.interchange, &conn());
        QStringList a, l;
        for (const BalanceSheetLine &x : bs.assets)
            a << x.label;
        for (const BalanceSheetLine &x : bs.liabilities)
            l << x.label;
        EXPECT_EQ(a, c.assets) << c.interchange;
        EXPECT_EQ(l, c.liabilities) << c.interchange;
        EXPECT_DOUBLE_EQ(bs.assetTotal, bs.liabilityTotal) << c.interchange;
        if (c.interchange) {
            EXPECT_DOUBLE_EQ(bs.assets.at(1).amount, 300);
            // The codes of the creditors' line name the debtor whose balance was moved there.
            EXPECT_EQ(bs.liabilities.at(1).codes, QStringList{"D2"});
        }
    }
}

// The balance sheet shows the closing stock the trading account valued, and the stock is valued once.
TEST_P(FinalStatementsTest, BalanceSheetValuesTheClosingStockOnce)
{
    ledger("S1", "Sales", "SALE");
    ledger("CASH", "Cash", "CASH");
    group("CASH", "Cash in Hand");
    balance("S1", -500);
    balance("CASH", 500);
    int asked = 0;
    setStockValuer([&asked](const QString &, const QDate &) {
        ++asked;
        return 750.0;
    });

    const BalanceSheet bs = drawBalanceSheet({.asOn = day("2024-03-31")}, false, &conn());
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(bs.assets.size(), 2);
    EXPECT_EQ(bs.assets.last().label, QStringLiteral("Closing Stock"));
    EXPECT_DOUBLE_EQ(bs.assets.last().amount, 750);
    // With no purchases or expenses the net result is sales of 500 plus stock of 750, which cash
    // of 500 and the same stock match on the other side.
    EXPECT_DOUBLE_EQ(bs.net, 500 + 750);
    EXPECT_DOUBLE_EQ(bs.assetTotal, bs.liabilityTotal);
}

// The balance sheet and the statements behind it sum the lines once and share the sums; each group line
// must still agree with the group's own balance, and the debtors' and creditors' lines with theirs, over
// lines that test how they are matched: a line after the day, a line neither debit nor credit, a line
// whose code differs in case from its ledger's, a line kept under the group its ledger had before.
TEST_P(FinalStatementsTest, BalanceSheetLinesAgreeWithTheGroupBalances)
{
    for (const char *g : {"CAPITAL", "CASH", "DEBTOR", "CREDITOR", "LOAN"})
        group(QString::fromLatin1(g), QStringLiteral("Group ") + QString::fromLatin1(g));
    // CASH offsets all the other lines listed here, C1's net credit of 120 included. The third
    // decimal in 300.125 brings the rounding of the statement's amounts into the comparison.
    const struct {
        const char *code, *sgrp;
        QList<double> lines;
    } ledgers[] = {
        {"S1", "SALE", {-900.25}},   {"EX", "EXPNI", {120.5}},
        {"CAP", "CAPITAL", {-1000}}, {"D1", "DEBTOR", {300.125}},
        {"D2", "DEBTOR", {-45.5}},   {"C1", "CREDITOR", {-200, 80}},
        {"LN", "LOAN", {-500}},      {"CASH", "CASH", {900.25 - 120.5 + 1000 - 300.125 + 45.5 + 120 + 500}},
    };
    for (const auto &l : ledgers) {
        ledger(QString::fromLatin1(l.code), QStringLiteral("Ledger ") + QString::fromLatin1(l.code),
               QString::fromLatin1(l.sgrp));
        for (const double amount : l.lines)
            balance(QString::fromLatin1(l.code), amount);
    }
    // After the day: left out everywhere.
    balance("D1", 7000, QStringLiteral("2024-04-01 00:00:00"));
    // Cash offsets D1's late line, so the two together leave the books in balance.
    balance("CASH", -7000, QStringLiteral("2024-04-01 00:00:00"));
    // Neither debit nor credit: the group balance adds it, the ledger's balance does not.
    post(QStringLiteral("LN"), QStringLiteral("2024-03-12 10:00:00"), QStringLiteral("X"), 30,
         QStringLiteral("X1"));
    // The code in other letters, and a line still under the creditors' group for a debtor.
    post(QStringLiteral("d2"), QStringLiteral("2024-03-12 11:00:00"), QStringLiteral("D"), 10,
         QStringLiteral("X2"), QStringLiteral("JV"), {{QStringLiteral("grp"), QStringLiteral("CREDITOR")}});
    post(QStringLiteral("CASH"), QStringLiteral("2024-03-12 11:00:00"), QStringLiteral("C"), 10,
         QStringLiteral("X2"));

    const StatementOptions o{.asOn = day("2024-03-31"),
                             .closingBasis = QStringLiteral("Closing Stock voucher")};
    // The last minute of the statement's day, so the lines posted at midnight on 1 April fall
    // outside it.
    const QDateTime end(day("2024-03-31"), QTime(23, 59));
    EXPECT_DOUBLE_EQ(drawBalanceSheet(o, false, &conn()).net, drawProfitLoss(o, &conn()).net);
    for (const bool interchange : {false, true}) {
        const BalanceSheet bs = drawBalanceSheet(o, interchange, &conn());
        int groups = 0;
        for (const QList<BalanceSheetLine> *side : {&bs.assets, &bs.liabilities}) {
            for (const BalanceSheetLine &line : *side) {
                // Lines such as the net result belong to no group and have no group balance to be
                // compared with.
                if (line.group.isEmpty()) continue;
                ++groups;
                const QString key = line.group.trimmed().toUpper();
                QStringList codes;
                // With interchange the debtors' and creditors' lines hold balances split by sign,
                // so their expected amount and codes come from getDebtCredBal. For the other lines
                // codes stays empty, and the line's own list must be empty too.
                const double expected =
                    interchange && (key == QLatin1String("DEBTOR") || key == QLatin1String("CREDITOR"))
                        ? getDebtCredBal(key, end, &codes, &conn())
                        : getGrpBal(line.group, end, {}, &conn());
                // The line shows a positive amount rounded to two decimals, since its side already
                // tells debit from credit.
                EXPECT_DOUBLE_EQ(line.amount, std::fabs(roundTo(expected, 2)))
                    << line.group.toStdString() << interchange;
                EXPECT_EQ(line.codes, codes) << line.group.toStdString() << interchange;
            }
        }
        // The comparisons above pass by themselves if no line carries a group, so the count makes
        // sure that five were compared.
        EXPECT_EQ(groups, 5) << interchange;
    }
}

TEST_P(FinalStatementsTest, ChecksNameEachLedgerOnce)
{
    ledger("X1", "Odd", "XYZ");
    ledger("A1", "Fine", "CASH");
    balance("X1", 10);
    balance("A1", -10);
    EXPECT_EQ(
        statementCheck(&conn()),
        QStringLiteral("Super group XYZ is not a valid Balance Sheet Group. Check the following Ledger List "
                       "and then do Refresh File status from Utilities->Miscelleneous\r\n[X1]"));
    // The super group is held by the ledger and copied to its lines, so both are changed before
    // the check must come back empty.
    conn().execute(QStringLiteral("update CLIENT set sgrp = 'CASH' where code = 'X1'"));
    conn().execute(QStringLiteral("update accounts set sgrp = 'CASH'"));
    EXPECT_TRUE(statementCheck(&conn()).isEmpty());
    balance("GHOST", 5);
    balance("GHOST", -5);
    // GHOST has no CLIENT row, so the fixture left its lines without a super group; a valid one
    // here leaves the absent ledger as the thing to report.
    conn().execute(QStringLiteral("update accounts set sgrp = 'CASH' where acode = 'GHOST'"));
    const QString missing = statementCheck(&conn());
    EXPECT_TRUE(
        missing.startsWith(QStringLiteral("Following Accounts doesnot exist in masters \r\nGHOST\r\n")))
        << missing.toStdString();
}

// GoogleTest runs TEST_P bodies only for the parameters their suite is instantiated with, so the
// tests above depend on this line.
DRAV_DB_TEST_KINDS(FinalStatementsTest);

} // namespace
} // namespace drav::test
