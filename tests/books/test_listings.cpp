/*
 * Checks the amounts still open per bill, the contact lists by group, sort column or code range,
 * and the search that steps through names by first letter. Open amounts come from setting credits
 * against the oldest debits first, and they must add up to the ledger balance. The database tests
 * insert accounts and postings, then read them back through the same connection.
 */
#include "LedgerFixture.h"

#include "accounts/books/Listings.h"
#include "accounts/posting/Balances.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

class ListingsTest : public LedgerTest {
protected:
    // The one group value serves as subgroup too, which is enough for lists that filter on the
    // group.
    void addContact(const QString &code, const QString &name, const QString &grp, const QString &phone1,
                    const QString &addr1)
    {
        rows::client(code)
            .name(name)
            .grp(grp)
            .sgrp(grp)
            .set({{"phone1", phone1}, {"addr1", addr1}})
            .balance(0)
            .insert(conn());
    }
    static QStringList codes(const QList<LedgerContact> &list)
    {
        QStringList out;
        for (const LedgerContact &c : list)
            out << c.code;
        return out;
    }
};

TEST_P(ListingsTest, OutstandingSetsCreditsAgainstTheOldestDebits)
{
    addAccount(QStringLiteral("D1"), QStringLiteral("Debtor One"));
    post("D1", "2024-03-01 10:00:00", "D", 500, "S1", "SA", {{"billno", "B1"}});
    post("D1", "2024-03-05 10:00:00", "D", 400, "S2", "SA", {{"billno", "B2"}});
    post("D1", "2024-03-09 10:00:00", "D", 300, "S3", "SA", {{"billno", "B3"}, {"narr", "third"}});
    // The 700 clears S1's 500 and 200 of S2's 400, leaving 0, 200 and 300 open. S1 keeps its entry
    // although nothing is open on it.
    post("D1", "2024-03-10 10:00:00", "C", 700, "R1", "CR");

    const Outstanding o = outstandingOf(QStringLiteral("D1"), &conn());
    EXPECT_EQ(o.name, QStringLiteral("Debtor One"));
    ASSERT_EQ(o.entries.size(), 3);
    const double open[] = {0, 200, 300};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(o.entries.at(i).open, open[i]) << i;
    EXPECT_EQ(o.entries.at(2).billno, QStringLiteral("B3"));
    EXPECT_EQ(o.entries.at(2).narr, QStringLiteral("third"));
    EXPECT_DOUBLE_EQ(o.balance, 500);
}

TEST_P(ListingsTest, OutstandingOfAVoucherWithBothSidesAddsUpToTheBalance)
{
    addAccount(QStringLiteral("D2"), QStringLiteral("Debtor Two"));
    post("D2", "2024-03-01 10:00:00", "D", 1000, "S1", "SA");
    // One journal both debits and credits the account: it nets to a credit of 150.
    post("D2", "2024-03-02 10:00:00", "D", 50, "J1", "JV");
    // Netted, J1's 150 and the later 100 both come off S1: 1000 - 250 = 750. With its sides kept
    // apart, S1 would drop to 700 and J1 keep 50 open. The sum is 1150 either way, so only the
    // check on the first entry tells the two apart.
    post("D2", "2024-03-02 10:00:00", "C", 200, "J1", "JV");
    post("D2", "2024-03-03 10:00:00", "D", 400, "S2", "SA");
    post("D2", "2024-03-04 10:00:00", "C", 100, "R1", "CR");

    const Outstanding o = outstandingOf(QStringLiteral("D2"), &conn());
    double open = 0;
    for (const OutstandingEntry &e : o.entries)
        open += e.open;
    // The far-off date takes in every posting made so far.
    const double balance =
        getLedgerBal(QStringLiteral("D2"), QDateTime(day("2099-01-01"), QTime()), false, {}, &conn());
    EXPECT_DOUBLE_EQ(balance, 1150);
    EXPECT_DOUBLE_EQ(open, balance);
    EXPECT_DOUBLE_EQ(o.entries.first().open, 750);

    // Nothing owed, or no such ledger: no entries.
    post("D2", "2024-03-05 10:00:00", "C", 1150, "R2", "CR");
    // At a zero balance even settled bills are left out, unlike S1 in the partly paid account of
    // the test before.
    EXPECT_TRUE(outstandingOf(QStringLiteral("D2"), &conn()).entries.isEmpty());
    const Outstanding missing = outstandingOf(QStringLiteral("NOPE"), &conn());
    EXPECT_TRUE(missing.entries.isEmpty());
    // An unknown code gives a single space as its name, so isEmpty() on the name would not detect
    // it.
    EXPECT_EQ(missing.name, QStringLiteral(" "));
}

TEST_P(ListingsTest, LedgerListFiltersByGroupAndSortsByTheChosenColumn)
{
    addContact(QStringLiteral("C3"), QStringLiteral("alpha"), QStringLiteral("DEBTOR"), QStringLiteral("300"),
               QStringLiteral("Zone B"));
    addContact(QStringLiteral("C1"), QStringLiteral("Charlie"), QStringLiteral("DEBTOR"),
               QStringLiteral("100"), QStringLiteral("Zone C"));
    addContact(QStringLiteral("C2"), QStringLiteral("Bravo"), QStringLiteral("CREDITOR"),
               QStringLiteral("200"), QStringLiteral("Zone A"));

    // A blank group means no filter, as does the empty one passed further down.
    EXPECT_EQ(codes(ledgerList(QStringLiteral(" "), LedgerListOrder::Code, &conn())),
              (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(codes(ledgerList(QStringLiteral("DEBTOR"), LedgerListOrder::Code, &conn())),
              (QStringList{"C1", "C3"}));
    EXPECT_TRUE(ledgerList(QStringLiteral("NONE"), LedgerListOrder::Code, &conn()).isEmpty());
    EXPECT_EQ(codes(ledgerList({}, LedgerListOrder::Addr1, &conn())), (QStringList{"C2", "C3", "C1"}));
    EXPECT_EQ(codes(ledgerList({}, LedgerListOrder::Phone1, &conn())), (QStringList{"C1", "C2", "C3"}));
    const QList<LedgerContact> one = ledgerList(QStringLiteral("CREDITOR"), LedgerListOrder::Name, &conn());
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).phone1, QStringLiteral("200"));
    EXPECT_EQ(one.at(0).addr1, QStringLiteral("Zone A"));
}

TEST_P(ListingsTest, AddressListingTakesTheCodeRangeInCodeOrder)
{
    addContact(QStringLiteral("B'2"), QStringLiteral("Quote"), QStringLiteral("G"), {}, {});
    addContact(QStringLiteral("B1"), QStringLiteral("One"), QStringLiteral("G"), {}, {});
    addContact(QStringLiteral("C1"), QStringLiteral("Out"), QStringLiteral("G"), {}, {});
    // Both ends are inclusive, and the apostrophe must sort before the digit 1. Under a collation
    // that skips punctuation, B'2 would come after B1 and this range would be empty.
    EXPECT_EQ(codes(addressListing(QStringLiteral("B'2"), QStringLiteral("B1"), &conn())),
              (QStringList{"B'2", "B1"}));
    EXPECT_EQ(codes(addressListing(QStringLiteral("B'2"), QStringLiteral("B'2"), &conn())),
              QStringList{"B'2"});
}

DRAV_DB_TEST_KINDS(ListingsTest);

TEST(LedgerListSearch, TypingALetterStepsThroughMatchesAndWrapsRound)
{
    const QStringList names{"apple", "Banana", "avocado", "cherry"};
    struct Case {
        int current;
        const char *typed;
        int expected;
    };
    // The search starts after the current row, wraps round and tries the current row last: from 0,
    // "a" passes over apple to reach avocado, and from 1, "b" comes back to Banana. A current row
    // of -1 starts at the top, while a result of -1 means no match, which a space gives too.
    const Case cases[] = {
        {0, "a", 2}, {2, "A", 0}, {3, "a", 0}, {1, "b", 1}, {0, "z", -1}, {-1, "c", 3}, {0, " ", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findByFirstLetter(names, c.current, QString::fromLatin1(c.typed)), c.expected)
            << c.current << " " << c.typed;
}

} // namespace
} // namespace drav::test
