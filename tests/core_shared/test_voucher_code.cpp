#include "SharedFixtures.h"

#include "core/AppError.h"
#include "core/numbering/VoucherCode.h"

using namespace drav;
using namespace drav::test;

namespace {

class VoucherCodes : public NumberingTest {
protected:
    QString code(const char *tc, QDate date, bool noDaily = false)
    {
        return newVoucherCode(QString::fromLatin1(tc), date, nullptr, noDaily);
    }
};

TEST_P(VoucherCodes, DailyForm)
{
    setTun(QStringLiteral("syvpreset"), QStringLiteral("y"));
    const QDate day(2019, 10, 30);
    EXPECT_EQ(code("CR", day), QStringLiteral("CA9JU001"));
    addVoucherRow(QStringLiteral("CA9JU004"), QStringLiteral("CP"), day);
    addVoucherRow(QStringLiteral("CA9JU009"), QStringLiteral("CP"), day.addDays(1)); // another day
    EXPECT_EQ(code("CR", day), QStringLiteral("CA9JU005"));
    EXPECT_EQ(code("BP", day), QStringLiteral("BK9JU001"));
    EXPECT_EQ(code("JV", QDate(2019, 3, 5)), QStringLiteral("JV9C5001"));
    addVoucherRow(QStringLiteral("JV9C5999"), QStringLiteral("JV"), QDate(2019, 3, 5));
    EXPECT_EQ(code("JV", QDate(2019, 3, 5)), QStringLiteral("JV9C6000"));
}

TEST_P(VoucherCodes, RunningFormAndTakenCodes)
{
    const QDate day(2019, 10, 30);
    setTun(QStringLiteral("syvpreset"), QStringLiteral("N"));
    EXPECT_EQ(code("CR", day), QStringLiteral("CA000001")); // daily reset off: running form
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    addVoucherRow(QStringLiteral("CA000007"), QStringLiteral("CR"), day);
    EXPECT_EQ(code("CP", day, true), QStringLiteral("CA000008"));
    // A code already posted under another transaction code is skipped.
    addVoucherRow(QStringLiteral("OP000001"), QStringLiteral("JV"), day);
    EXPECT_EQ(code("OP", day, true), QStringLiteral("OP000002"));
}

TEST_P(VoucherCodes, TodayStandsIn)
{
    QDate date(1900, 1, 1);
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    const QString c = newVoucherCode(QStringLiteral("JV"), date);
    EXPECT_EQ(date, QDate::currentDate());
    EXPECT_TRUE(c.endsWith(QStringLiteral("001")));
}

TEST_P(VoucherCodes, UsedUpSeriesGoesOnInTheXxSeries)
{
    addVoucherRow(QStringLiteral("CA999999"), QStringLiteral("CR"), QDate(2019, 10, 30));
    prompt.expectMessage(QStringLiteral("No new number can be generated in series so using XX series"));
    EXPECT_EQ(code("CR", QDate(2019, 10, 30)), QStringLiteral("XX0000001"));
    addVoucherRow(QStringLiteral("XX0000001"), QStringLiteral("JV"), QDate(2019, 10, 30));
    prompt.expectMessage(QStringLiteral("using XX series"));
    EXPECT_EQ(code("CR", QDate(2019, 10, 30)), QStringLiteral("XX0000002"));
}

DRAV_DB_TEST_KINDS(VoucherCodes);

} // namespace
