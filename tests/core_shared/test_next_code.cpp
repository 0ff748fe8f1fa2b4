/*
 * Checks how document numbers move on: nextCode advances the digits at the end of a code,
 * fillPatientPattern puts a date and a suffix into the pattern of a patient number, and a new
 * Voucher starts with its defaults. The two functions are driven by tables of inputs and expected
 * texts.
 */
#include "core/AppError.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/PatientNo.h"
#include "core/numbering/Voucher.h"
#include "support/ClockDays.h"

#include <gtest/gtest.h>

using namespace drav;

namespace {

struct CodeCase {
    const char *code;
    const char *next; // nullptr: the series is used up and refused
};

class NextCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(NextCode, AdvancesTheTailKeepingItsWidth)
{
    const CodeCase &c = GetParam();
    const QString code = QString::fromLatin1(c.code);
    if (c.next) {
        EXPECT_EQ(nextCode(code), QString::fromLatin1(c.next));
    } else {
        // tryNextCode reports a used-up series as an empty optional and nextCode throws, so both
        // ways of asking are checked.
        EXPECT_FALSE(tryNextCode(code).has_value());
        try {
            nextCode(code);
            ADD_FAILURE() << "a used-up series was wrapped";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrExhausted);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("No new number can be generated in series ")));
        }
    }
}

// The tail is the run of digits at the very end: in JV9C5999 it is 5999, which becomes 6000 while
// the 9 before C stays. A tail of nines is refused, since the next number would need another
// digit, and a code without a tail comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, NextCode,
                         ::testing::Values(CodeCase{"P00001", "P00002"}, CodeCase{"P00009", "P00010"},
                                           CodeCase{"P99999", nullptr}, CodeCase{"00000", "00001"},
                                           CodeCase{"123", "124"}, CodeCase{"A-12", "A-13"},
                                           CodeCase{"ABC", "ABC"}, CodeCase{"", ""},
                                           CodeCase{"CA0000000", "CA0000001"},
                                           CodeCase{"JV9C5999", "JV9C6000"}, CodeCase{"999", nullptr},
                                           CodeCase{"PO000009", "PO000010"}));

struct PatternCase {
    const char *pattern;
    QDate date;
    const char *suffix;
    const char *filled;
};

class PatientPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatientPattern, FillsTheDateParts)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(fillPatientPattern(QString::fromLatin1(c.pattern), c.date, QString::fromLatin1(c.suffix)),
              QString::fromLatin1(c.filled));
}

// The length of a run sets the width: MMMM and DDDD give 0001 and 0002 for 2 January, and DDD
// gives 030. A lone Y, M or D gives one letter, SJU for 30 October 2019. A letter is replaced at
// its first run, so the last D of yyDDD-D stays, as does the small yy.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatientPattern,
    ::testing::Values(PatternCase{"YYMMDDXXX", QDate(2019, 10, 30), "", "191030XXX"},
                      PatternCase{"YYYYMMDDXXXX", QDate(2019, 3, 5), "", "20190305XXXX"},
                      PatternCase{"YMDXXX", QDate(2019, 10, 30), "", "SJUXXX"},
                      PatternCase{"NXXXXX", QDate(2019, 10, 30), "K", "KXXXXX"},
                      PatternCase{"YYMMDDXXX-M", QDate(2019, 10, 30), "", "191030XXX-M"},
                      PatternCase{"yyDDD-D", QDate(2019, 10, 30), "", "yy030-D"},
                      // A day letter that reads as a token ("N" for the 23rd) is not replaced again.
                      PatternCase{"DNXX", QDate(2019, 10, 23), "K", "NKXX"},
                      PatternCase{"YYYYMMMMDDDDXX", QDate(2019, 1, 2), "", "201900010002XX"}));

TEST(VoucherLine, Defaults)
{
    // Made before the voucher, whose dates come from the clock.
    const test::ClockDays days;
    const Voucher v;
    EXPECT_EQ(v.active, QStringLiteral("Y"));
    EXPECT_TRUE(days.holdText(v.voucherDate.left(10), QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(days.hold(v.chequeDate.date()));
    EXPECT_EQ(v.amt, 0);
    EXPECT_TRUE(v.drCr.isEmpty());
    EXPECT_TRUE(v.voucherCode.isEmpty());
}

} // namespace
