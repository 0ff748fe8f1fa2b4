/*
 * Checks how summarisePeriods turns ledger entries and an opening balance into rows per month, day
 * or week. Debits raise the running balance and credits lower it, and the closing figure of one
 * row becomes the opening figure of the next. The entries are built in memory in date order, so
 * the expected figures can be worked out by hand from the amounts in each test.
 */
#include "LedgerFixture.h"

#include "accounts/ledger/PeriodSummary.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

// The text must match the full date and time pattern; a date alone would parse to an invalid
// QDateTime.
LedgerEntry entry(const char *when, const char *drcr, double amt)
{
    LedgerEntry e;
    e.vdate = StoredMoment::of(
        QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    e.drcr = QString::fromLatin1(drcr);
    e.amt = amt;
    return e;
}

TEST(PeriodSummary, MonthlyLinesCarryTheBalanceOn)
{
    const QList<LedgerEntry> entries = {entry("2019-01-30 10:00:00", "D", 50),
                                        entry("2019-02-02 10:00:00", "D", 20),
                                        entry("2019-02-03 10:00:00", "C", 30)};
    // January closes at 100 + 50 = 150, which opens February: 150 + 20 - 30 = 140.
    const QList<PeriodRow> rows = summarisePeriods(entries, 100, PeriodKind::Monthly);
    ASSERT_EQ(rows.size(), 2);
    const struct {
        const char *label;
        double opening, debit, credit, closing;
        const char *first;
        const char *last;
    } want[] = {{"January 2019", 100, 50, 0, 150, "2019-01-01", "2019-01-31"},
                {"February 2019", 150, 20, 30, 140, "2019-02-01", "2019-02-28"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).label, want[i].label);
        EXPECT_DOUBLE_EQ(rows.at(i).opening, want[i].opening);
        EXPECT_DOUBLE_EQ(rows.at(i).debit, want[i].debit);
        EXPECT_DOUBLE_EQ(rows.at(i).credit, want[i].credit);
        EXPECT_DOUBLE_EQ(rows.at(i).closing, want[i].closing);
        EXPECT_EQ(rows.at(i).first, day(want[i].first));
        EXPECT_EQ(rows.at(i).last, day(want[i].last));
    }
    // A leap year's February ends on the 29th.
    EXPECT_EQ(summarisePeriods({entry("2020-02-10 10:00:00", "D", 1)}, 0, PeriodKind::Monthly).at(0).last,
              day("2020-02-29"));
}

TEST(PeriodSummary, DailyLinesAndSides)
{
    const QList<LedgerEntry> entries = {entry("2019-01-15 09:00:00", "D", 10),
                                        entry("2019-01-15 17:00:00", "", 4),
                                        entry("2019-01-16 09:00:00", "X", 1)};
    // The balance runs -25 + 10 - 4 = -19 on the first day, then the X entry takes off 1 to give
    // -20.
    const QList<PeriodRow> rows = summarisePeriods(entries, -25, PeriodKind::Daily);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).label, "15 January 2019");
    EXPECT_EQ(rows.at(0).first, rows.at(0).last);
    EXPECT_DOUBLE_EQ(rows.at(0).opening, -25);
    EXPECT_DOUBLE_EQ(rows.at(0).credit, 4); // any side but "D" is a credit
    EXPECT_DOUBLE_EQ(rows.at(1).closing, -20);
    // Without entries there is no row, even with an opening balance of 10.
    EXPECT_TRUE(summarisePeriods({}, 10, PeriodKind::Daily).isEmpty());
}

// Each entry adds its own amount to its week, also when two entries share one minute.
TEST(PeriodSummary, WeeklyLinesSumEachEntryOnce)
{
    const QList<LedgerEntry> entries = {
        entry("2024-04-03 10:15:00", "D", 100), entry("2024-04-03 10:15:00", "D", 7),
        entry("2024-04-09 11:00:00", "C", 40), entry("2024-04-30 12:00:00", "D", 10),
        entry("2024-05-01 12:00:00", "D", 1)};
    const QList<PeriodRow> rows = summarisePeriods(entries, 0, PeriodKind::Weekly);
    // The days from 15 to 21 April have no entries and get no row. Weeks are counted from the 1st
    // of the month, which puts 30 April and 1 May in different rows.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0).label, "1-7 April 2024");
    EXPECT_DOUBLE_EQ(rows.at(0).debit, 107);
    EXPECT_EQ(rows.at(1).label, "8-14 April 2024");
    EXPECT_EQ(rows.at(1).first, day("2024-04-08"));
    EXPECT_EQ(rows.at(1).last, day("2024-04-14"));
    EXPECT_DOUBLE_EQ(rows.at(1).credit, 40);
    EXPECT_EQ(rows.at(2).label, "22-31 April 2024");
    EXPECT_EQ(rows.at(2).last, day("2024-04-30"));
    // The balance runs 107 - 40 + 10 = 77 across the empty week.
    EXPECT_DOUBLE_EQ(rows.at(2).closing, 77);
    EXPECT_EQ(rows.at(3).label, "1-7 May 2024");
}

} // namespace
} // namespace drav::test
