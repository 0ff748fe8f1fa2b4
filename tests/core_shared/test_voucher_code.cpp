#include "SharedFixtures.h"

#include "core/AppError.h"
#include "core/numbering/VoucherCode.h"
#include "support/ClockDays.h"

using namespace drav;
using namespace drav::test;

namespace {

class VoucherCodes : public NumberingTest {
protected:
    QList<Notice> fallbacks; // what the codes drawn so far told
    QString code(const char *tc, QDate date, bool noDaily = false)
    {
        const NewVoucherCode drawn =
            newVoucherCode(txCodeOf(QString::fromLatin1(tc)).value(), date, nullptr, noDaily);
        fallbacks << drawn.notices;
        return drawn.code;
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
}

// Only the three-digit run counts: on days 1 to 9 the day character is a digit, and the 1st's JV7A1999
// would otherwise step into the 2nd's JV7A2000. Past 999 every day goes on in the XX series and says so.
TEST_P(VoucherCodes, ADailySeriesEndsAtItsThousandthCodeOnEveryDay)
{
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    int fallbacksSoFar = 0;
    struct Case {
        QDate day;
        const char *highest;  // the day's highest journal code posted
        const char *nextDays; // the next day's first code, untouched
    };
    for (const Case &c :
         {Case{QDate(2027, 1, 1), "JV7A1997", "JV7A2001"}, Case{QDate(2027, 1, 9), "JV7A9997", "JV7AA001"},
          Case{QDate(2027, 1, 15), "JV7AF997", "JV7AG001"}}) {
        SCOPED_TRACE(c.highest);
        fallbacks.clear();
        addVoucherRow(QString::fromLatin1(c.highest), QStringLiteral("JV"), c.day);
        const QString run = QString::fromLatin1(c.highest).chopped(3);
        for (const char *n : {"998", "999"}) {
            EXPECT_EQ(code("JV", c.day), run + QLatin1String(n));
            addVoucherRow(run + QLatin1String(n), QStringLiteral("JV"), c.day);
        }
        // The XX series goes on from the highest XX code posted: each case's fallback follows the last.
        const QString xx = code("JV", c.day);
        EXPECT_EQ(xx, QStringLiteral("XX%1").arg(++fallbacksSoFar, 7, 10, QLatin1Char('0')));
        ASSERT_EQ(fallbacks.size(), 1);
        EXPECT_EQ(fallbacks[0].text,
                  QStringLiteral("No new number can be generated in series so using XX series"));
        addVoucherRow(xx, QStringLiteral("JV"), c.day);
        EXPECT_EQ(code("JV", c.day.addDays(1)), QString::fromLatin1(c.nextDays));
    }
    EXPECT_EQ(text(QStringLiteral("select max(vcode) from accounts where vcode like 'XX%'")),
              QStringLiteral("XX0000003"));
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
    setTun(QStringLiteral("syvpreset"), QStringLiteral("Y"));
    const ClockDays days;
    const NewVoucherCode c = newVoucherCode(TxCode::Journal, QDate(1900, 1, 1));
    EXPECT_TRUE(days.hold(c.date));
    EXPECT_TRUE(c.code.endsWith(QStringLiteral("001")));
}

TEST_P(VoucherCodes, UsedUpSeriesGoesOnInTheXxSeries)
{
    addVoucherRow(QStringLiteral("CA999999"), QStringLiteral("CR"), QDate(2019, 10, 30));
    EXPECT_EQ(code("CR", QDate(2019, 10, 30)), QStringLiteral("XX0000001"));
    addVoucherRow(QStringLiteral("XX0000001"), QStringLiteral("JV"), QDate(2019, 10, 30));
    EXPECT_EQ(code("CR", QDate(2019, 10, 30)), QStringLiteral("XX0000002"));
    // Each code of the XX series carries the message for its caller's outcome; a code of its own series none.
    EXPECT_TRUE(code("BP", QDate(2019, 10, 30)).startsWith(QStringLiteral("BK")));
    ASSERT_EQ(fallbacks.size(), 2);
    for (const Notice &n : fallbacks) {
        EXPECT_EQ(n.text, QStringLiteral("No new number can be generated in series so using XX series"));
        EXPECT_EQ(n.icon, MsgIcon::Exclamation);
    }
}

DRAV_DB_TEST_KINDS(VoucherCodes);

} // namespace
