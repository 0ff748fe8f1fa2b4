/*
 * Checks three sets of free functions without opening a database: password hashing and comparison,
 * the test of a time against a window of hours, and the maintenance codes. The hours run from a
 * table of cases, one test per row, while the other two use fixed inputs and compare results with
 * each other, never with a stored hash or code.
 */
#include "core/format/NumberFormat.h"
#include "core/startup/Maintenance.h"
#include "core/startup/Passwords.h"

#include <gtest/gtest.h>

using namespace drav;

TEST(Passwords, HashIsSaltedAndComparesTrimmedIgnoringCase)
{
    const QString h1 = hashPassword(QStringLiteral("Secret1"));
    const QString h2 = hashPassword(QStringLiteral("Secret1"));
    EXPECT_TRUE(isPasswordHash(h1));
    EXPECT_NE(h1, h2) << "each hash has its own salt";
    EXPECT_FALSE(h1.contains(QStringLiteral("SECRET1"), Qt::CaseInsensitive));
    EXPECT_LE(h1.size(), 255);
    // The hash was made from "Secret1", so trimming and case folding must happen before hashing on
    // both sides; two digests cannot be compared loosely afterwards.
    EXPECT_TRUE(verifyPassword(h1, QStringLiteral(" secret1 ")));
    EXPECT_FALSE(verifyPassword(h1, QStringLiteral("secret2")));
    // Spaces trim to nothing, so they match the hash of an empty password.
    EXPECT_TRUE(verifyPassword(hashPassword(QString()), QStringLiteral("  ")));
    // A password stored before hashing still compares as the log-on always did.
    EXPECT_TRUE(verifyPassword(QStringLiteral("abc "), QStringLiteral("ABC")));
    EXPECT_FALSE(verifyPassword(QStringLiteral("abc"), QStringLiteral("abd")));
}

// One row: the window's start and end with their AM/PM marks, which may be empty or blank, then
// the 24-hour time asked about and the expected answer.
struct HoursCase {
    int fromHH, fromMM, toHH, toMM;
    const char *fromStatus, *toStatus;
    int hour, minute;
    bool allowed;
};

class AllowedHours : public ::testing::TestWithParam<HoursCase> {};

TEST_P(AllowedHours, ComparesMinutesOfTheDay)
{
    const auto c = GetParam();
    // The message spells out the row, since a failed case is otherwise hard to tell from its
    // index.
    EXPECT_EQ(isTimeInWindow(QTime(c.hour, c.minute), c.fromHH, c.fromMM, c.toHH, c.toMM,
                             QString::fromLatin1(c.fromStatus), QString::fromLatin1(c.toStatus)),
              c.allowed)
        << c.fromHH << ":" << c.fromMM << c.fromStatus << "-" << c.toHH << ":" << c.toMM << c.toStatus
        << " at " << c.hour << ":" << c.minute;
}

// The start minute is inside the window and the end minute outside: 9:00 to 9:30 AM allows 9:29
// but not 9:30. With 8 PM to 6 AM the start (minute 1200) is later than the end (360), so 23:59
// and 2:00 pass while 6:00 and 12:00 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllowedHours,
    ::testing::Values(
        HoursCase{0, 0, 0, 0, "", "", 3, 0, true}, HoursCase{9, 0, 6, 0, "AM", "PM", 8, 59, false},
        HoursCase{9, 0, 6, 0, "AM", "PM", 9, 0, true}, HoursCase{9, 0, 6, 0, "AM", "PM", 17, 59, true},
        HoursCase{9, 0, 6, 0, "AM", "PM", 18, 0, false},
        // A window over midnight.
        HoursCase{8, 0, 6, 0, "PM", "AM", 20, 0, true}, HoursCase{8, 0, 6, 0, "PM", "AM", 23, 59, true},
        HoursCase{8, 0, 6, 0, "PM", "AM", 2, 0, true}, HoursCase{8, 0, 6, 0, "PM", "AM", 6, 0, false},
        HoursCase{8, 0, 6, 0, "PM", "AM", 12, 0, false},
        // 12 AM is midnight, 12 PM midday.
        HoursCase{12, 0, 6, 0, "AM", "AM", 0, 30, true}, HoursCase{12, 0, 6, 0, "AM", "AM", 12, 30, false},
        HoursCase{12, 0, 1, 0, "PM", "PM", 12, 30, true},
        // The end minute counts.
        HoursCase{9, 0, 9, 30, "AM", "AM", 9, 0, true}, HoursCase{9, 0, 9, 30, "AM", "AM", 9, 29, true},
        HoursCase{9, 0, 9, 30, "AM", "AM", 9, 30, false}, HoursCase{9, 0, 9, 30, "AM", "AM", 9, 45, false},
        // An end with no AM or PM falls on the next day: the window is open to the end of the day.
        HoursCase{9, 0, 6, 0, "AM", "", 8, 59, false}, HoursCase{9, 0, 6, 0, "AM", "", 9, 0, true},
        HoursCase{9, 0, 6, 0, "AM", " ", 23, 59, true}, HoursCase{9, 0, 6, 0, "AM", "", 3, 0, false},
        HoursCase{9, 0, 11, 0, "", "", 14, 0, true},
        // A start with no mark keeps its hour; an AM end after it is on the next day.
        HoursCase{20, 0, 6, 0, "", "AM", 21, 0, true}, HoursCase{20, 0, 6, 0, "", "AM", 5, 59, true},
        HoursCase{20, 0, 6, 0, "", "AM", 19, 0, false}));

TEST(MaintenanceCodes, DailyCodeChangesAtMidnightAndReadsAsANumber)
{
    const qint64 today = dailyMaintenanceCode(QDate(2026, 12, 16), 4721);
    EXPECT_NE(today, dailyMaintenanceCode(QDate(2026, 12, 17), 4721));
    EXPECT_NE(today, dailyMaintenanceCode(QDate(2026, 12, 16), 1234))
        << "another installation key, another code";
    // Surrounding spaces and leading zeros must not matter: a code of 1234 typed as " 001234 "
    // matches.
    EXPECT_TRUE(
        maintenanceCodeMatches(QStringLiteral(" 00") + QString::number(today) + QLatin1Char(' '), today));
    // Qt's number parsing gives 0 for text such as "abc", so the expected code is kept non-zero
    // here.
    EXPECT_FALSE(maintenanceCodeMatches(QStringLiteral("abc"), today == 0 ? 1 : today));
    const qint64 challenge = newMaintenanceChallenge();
    EXPECT_GE(challenge, 100000);
    // The answer is worked out twice from one challenge and key, so it must depend on nothing
    // else.
    EXPECT_TRUE(maintenanceCodeMatches(QString::number(challengeMaintenanceCode(challenge, 4721)),
                                       challengeMaintenanceCode(challenge, 4721)));
}
