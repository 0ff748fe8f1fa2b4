/*
 * Tables of inputs and expected results pin down how amounts, dates and times are written and
 * judged: fmtAmount and roundTo for money, getDateFmt and fmtDate for dates, expiryWarns and
 * isTimeInWindow for checks against a clock. The moment or time to judge is passed in, so those
 * results do not depend on when the tests run.
 */
#include "core/format/NumberFormat.h"

#include <QTime>
#include <gtest/gtest.h>

using namespace drav;

namespace {

struct AmountCase {
    double value;
    AmountFormat format;
    bool international;
    const char *text;
};

// The defaults stand for nothing asked: with -1 the kind chooses the decimals, two for AmtStandard
// and none for AmtWhole, and width 0 sets no width.
AmountFormat fmt(int kind = AmtStandard, int decimals = -1, int width = 0)
{
    AmountFormat f;
    f.kind = kind;
    f.decimals = decimals;
    f.width = width;
    return f;
}

AmountFormat with(AmountFormat f, void (*change)(AmountFormat &))
{
    change(f);
    return f;
}

class FmtAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FmtAmount, WritesTheNumber)
{
    const AmountCase &c = GetParam();
    EXPECT_EQ(fmtAmount(c.value, c.format, c.international), QString::fromLatin1(c.text)) << c.value;
}

// A number too wide for its place gives way: 12,34,567.89 needs 12 characters, so width 8 gives
// 1234568 right-aligned, and width 5, where even that does not fit, gives stars. At width 10 the
// 11 characters of "1,500.00 Cr" do not fit and the minus sign is written instead. AmtMonths
// counts 12 months to the year: 34 is 2 years and 10 months, 2.10, and 30 is written "2.6 " with a
// blank, as wide as 2.10.
INSTANTIATE_TEST_SUITE_P(
    Cases, FmtAmount,
    ::testing::Values(
        AmountCase{1234567.891, fmt(), false, "12,34,567.89"},
        AmountCase{1234567.891, fmt(), true, "1,234,567.89"},
        AmountCase{-1500, with(fmt(), [](AmountFormat &f) { f.drCr = true; }), false, "1,500.00 Cr"},
        AmountCase{1500, with(fmt(), [](AmountFormat &f) { f.drCr = true; }), false, "1,500.00 Dr"},
        AmountCase{-1500, fmt(), false, "-1,500.00"}, AmountCase{0, fmt(), false, ""},
        AmountCase{0, with(fmt(), [](AmountFormat &f) { f.showZero = true; }), false, "0.00"},
        AmountCase{0, with(fmt(AmtWhole), [](AmountFormat &f) { f.showZero = true; }), false, "0"},
        AmountCase{-0.001, fmt(), false, ""}, // rounds to zero: no "-0.00"
        AmountCase{1.005, fmt(), false, "1.01"}, AmountCase{2.675, fmt(), false, "2.68"},
        AmountCase{-2.675, fmt(), false, "-2.68"}, AmountCase{2.665, fmt(), false, "2.67"},
        AmountCase{1234567.89, fmt(AmtStandard, -1, 8), false, " 1234568"},
        AmountCase{1234567.89, fmt(AmtStandard, -1, 5), false, "*****"},
        AmountCase{1234567.89, with(fmt(AmtStandard, -1, 10), [](AmountFormat &f) { f.noGrouping = true; }),
                   false, "1234567.89"},
        AmountCase{-1500, with(fmt(AmtStandard, -1, 10), [](AmountFormat &f) { f.drCr = true; }), false,
                   " -1,500.00"},
        AmountCase{2.5, fmt(AmtStandard, 3), false, "2.500"},
        AmountCase{2.5, with(fmt(), [](AmountFormat &f) { f.threeDecimals = true; }), false, "2.500"},
        AmountCase{2.5, fmt(AmtStandard, 0), false, "3"},
        AmountCase{2.5, with(fmt(AmtStandard, 0), [](AmountFormat &f) { f.keepKind = true; }), false, "2.5"},
        AmountCase{1234.4, fmt(AmtWhole), false, "1234"}, AmountCase{-7.6, fmt(AmtWhole), false, "-8"},
        AmountCase{30, fmt(AmtMonths), false, "2.6 "}, AmountCase{34, fmt(AmtMonths), false, "2.10"},
        AmountCase{34, fmt(AmtMonths, -1, 6), false, "  2.10"},
        AmountCase{1234, fmt(AmtMonths, -1, 2), false, "**"},
        AmountCase{12345678901.0, fmt(), true, "12,345,678,901.00"},
        AmountCase{12345678901.0, fmt(), false, "12,34,56,78,901.00"}));

struct RoundCase {
    double value;
    int decimals;
    double rounded;
};

class RoundTo : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTo, HalvesGoAwayFromZeroOnTheTypedDecimal)
{
    const RoundCase &c = GetParam();
    // Compared exactly: the result has to be the very double that the expected decimal is stored
    // as.
    EXPECT_EQ(roundTo(c.value, c.decimals), c.rounded) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTo,
    ::testing::Values(RoundCase{2.675, 2, 2.68}, RoundCase{-2.675, 2, -2.68}, RoundCase{1.005, 2, 1.01},
                      RoundCase{328342230.965, 2, 328342230.97}, RoundCase{-328342230.965, 2, -328342230.97},
                      RoundCase{999999999.995, 2, 1000000000.0}, RoundCase{9999999999.995, 2, 10000000000.0},
                      RoundCase{0.005, 2, 0.01}, RoundCase{0.0049999, 2, 0.0}, RoundCase{-0.004, 2, 0.0},
                      RoundCase{2.5, 0, 3.0}, RoundCase{-2.5, 0, -3.0}, RoundCase{0.4, 0, 0.0},
                      RoundCase{1.0005, 3, 1.001}, RoundCase{123.4, 2, 123.4}, RoundCase{5e-324, 2, 0.0}));

// Every half paisa of amounts from 10 crore up rounds up in size, whatever the binary neighbour it is
// stored as; expected values are worked out in whole paisa.
TEST(NumberFormat, HalfPaisaOfLargeAmountsRoundsAwayFromZero)
{
    int wrong = 0;
    for (long long i = 0; i < 22000; ++i) {
        const long long paisa = 10000000000LL + i * 4099377LL; // from 10 crore to about 9,000 crore
        // For i = 0 this types 100000000.005, and 100000000.01 is expected. The paisa are padded
        // to two digits, as 5 paisa would otherwise be written .5 instead of .05.
        const QString typed =
            QStringLiteral("%1.%2%3").arg(paisa / 100).arg(paisa % 100, 2, 10, QLatin1Char('0')).arg(5);
        // Adding in whole paisa carries exactly, from 99 paisa into the next rupee, so the
        // expected value does not rest on the rounding being tested.
        const long long up = paisa + 1;
        const double expected =
            QStringLiteral("%1.%2").arg(up / 100).arg(up % 100, 2, 10, QLatin1Char('0')).toDouble();
        if (roundTo(typed.toDouble(), 2) != expected || roundTo(-typed.toDouble(), 2) != -expected) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(fmtAmount(328342230.965, fmt(), false), QStringLiteral("32,83,42,230.97"));
}

TEST(NumberFormat, ValuesThatAreNoNumbersAreZero)
{
    // A zero is blank by default, so showZero is needed to see that null and unreadable text count
    // as 0.
    AmountFormat f;
    f.showZero = true;
    EXPECT_EQ(fmtAmount(QVariant(), f, false), QStringLiteral("0.00"));
    EXPECT_EQ(fmtAmount(QStringLiteral("abc"), f, false), QStringLiteral("0.00"));
    // Formatted text is read back: the commas are dropped and Cr makes the amount negative.
    EXPECT_EQ(fmtAmount(QStringLiteral("1,500.00 Cr"), AmountFormat{}, false), QStringLiteral("-1,500.00"));
}

TEST(NumberFormat, DateFormatsByWidth)
{
    EXPECT_EQ(getDateFmt(true, 4), QStringLiteral("dd/MMM/yyyy HH:mm"));
    EXPECT_EQ(getDateFmt(false, 11), QStringLiteral("dd/MMM/yyyy"));
    EXPECT_EQ(getDateFmt(false, 9), QStringLiteral("dd/MMM/yy"));
    EXPECT_EQ(getDateFmt(false, 5), QStringLiteral("dd/MM"));
    EXPECT_EQ(getDateFmt(false, 4), QStringLiteral("XXXX"));
    // The month names never follow the machine's locale.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(fmtDate(QDate(2019, 10, 30), QStringLiteral("dd/MMM/yyyy")), QStringLiteral("30/Oct/2019"));
    EXPECT_EQ(fmtDate(QDateTime(QDate(2019, 3, 5), QTime(9, 7)), QStringLiteral("dd/MMM/yyyy H:mm")),
              QStringLiteral("05/Mar/2019 9:07"));
    // The default locale belongs to the whole process, so it is set back for the tests that run
    // afterwards.
    QLocale::setDefault(QLocale::c());
}

// An expiry warns when it lies less than 90 days after the moment given (the server's): 90 days ahead warns
// from just after midnight, 91 does not, whether the cell holds a day or a month and year.
TEST(NumberFormat, ExpiryWarnsInsideNinetyDays)
{
    // 89 days on from here is 29 March 2027 and 90 is 30 March. At 9:30 the start of 30 March is
    // 89 days and 14 and a half hours away, which is under 90 and warns; at midnight it is exactly
    // 90 days away and does not.
    const QDate day(2026, 12, 30);
    const QDateTime morning(day, QTime(9, 30));
    const QDateTime midnight(day, QTime(0, 0));
    const auto cell = [&day](int days) { return fmtDate(day.addDays(days), QStringLiteral("dd/MMM/yyyy")); };
    // A past date warns, and so does text that can't be read as a date, while a blank cell does
    // not.
    const struct {
        QString text;
        QDateTime now;
        bool warns;
    } cases[] = {
        {cell(89), morning, true},
        {cell(90), morning, true},
        {cell(90), QDateTime(day, QTime(0, 0, 1)), true},
        {cell(90), midnight, false},
        {cell(89), midnight, true},
        {cell(91), morning, false},
        {cell(91), QDateTime(day, QTime(23, 59, 59)), false},
        {cell(-3), morning, true},
        {QStringLiteral(" 29/03/2027 "), morning, true}, // 89 days, as the day box may write it
        {QStringLiteral("Mar/2027"), morning, true},     // the first of March: 61 days
        {QStringLiteral("Apr/2027"), morning, false},    // the first of April: 92 days
        {QStringLiteral("not a date"), morning, true},
        {QStringLiteral("   "), morning, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expiryWarns(c.text, c.now), c.warns)
            << c.text.toStdString() << " at " << c.now.toString(Qt::ISODate).toStdString();
}

struct WindowCase {
    int sh, sm, eh, em;
    const char *sap, *eap;
    int hour, minute;
    bool inside;
};

class TimeWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(TimeWindow, ComparesMinutesOfTheDay)
{
    const WindowCase &c = GetParam();
    EXPECT_EQ(isTimeInWindow(QTime(c.hour, c.minute), c.sh, c.sm, c.eh, c.em, QString::fromLatin1(c.sap),
                             QString::fromLatin1(c.eap)),
              c.inside)
        << c.hour << ":" << c.minute;
}

// The start is inside and the end is not: 9 AM to 6 PM is 540 to 1080 minutes, so 17:59 (1079) is
// inside and 18:00 is not. When the end comes first, as in 10 PM to 6 AM, a time from 1320 on or
// before 360 is inside. With equal ends, as in the last row, 3:00 counts as inside. Marks are read
// in either case and with blanks round them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeWindow,
    ::testing::Values(
        WindowCase{9, 0, 6, 0, "AM", "PM", 9, 0, true}, WindowCase{9, 0, 6, 0, "AM", "PM", 8, 59, false},
        WindowCase{9, 0, 6, 0, "AM", "PM", 17, 59, true}, WindowCase{9, 0, 6, 0, "AM", "PM", 18, 0, false},
        WindowCase{9, 30, 6, 15, "am ", " pm", 12, 0, true},
        // 12 AM is midnight, 12 PM noon.
        WindowCase{12, 0, 6, 0, "AM", "AM", 0, 30, true}, WindowCase{12, 0, 6, 0, "AM", "AM", 12, 30, false},
        WindowCase{12, 0, 3, 0, "PM", "PM", 12, 10, true}, WindowCase{12, 0, 3, 0, "PM", "PM", 0, 10, false},
        // A night window runs past midnight.
        WindowCase{10, 0, 6, 0, "PM", "AM", 23, 0, true}, WindowCase{10, 0, 6, 0, "PM", "AM", 2, 0, true},
        WindowCase{10, 0, 6, 0, "PM", "AM", 6, 0, false}, WindowCase{10, 0, 6, 0, "PM", "AM", 21, 59, false},
        WindowCase{0, 0, 0, 0, "AM", "AM", 3, 0, true}));

TEST(NumberFormat, SmallNumericProcedures)
{
    // roundUpInt goes to the larger whole number, so -2.5 gives -2; fixInt drops the fraction, so
    // -2.9 gives -2 as well.
    EXPECT_EQ(roundUpInt(2.1), 3);
    EXPECT_EQ(roundUpInt(-2.5), -2);
    EXPECT_EQ(roundUpInt(3), 3);
    EXPECT_EQ(roundUpInt(-0.5), 0);
    EXPECT_EQ(fixInt(2.9), 2);
    EXPECT_EQ(fixInt(-2.9), -2);
    EXPECT_EQ(fixInt(-0.5), 0);
    // Texts are compared as the numbers they hold, and a null counts as 0.
    EXPECT_EQ(maxNum(QStringLiteral("5"), 7), 7);
    EXPECT_EQ(minNum(QStringLiteral("5"), QVariant()), 0);
}

} // namespace
