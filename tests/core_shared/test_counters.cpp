/*
 * Pins how numbers in ccounter are drawn and put back: getCounter advances the stored number and
 * returns it, and setCounter writes a given value depending on what is stored. The tests check the
 * return value and then read cvalue again, so that a refused call is also shown to have changed
 * nothing.
 */
#include "SharedFixtures.h"

#include "core/AppError.h"
#include "core/numbering/Counters.h"

using namespace drav;
using namespace drav::test;

namespace {

class Counters : public NumberingTest {};

TEST_P(Counters, GetCounterAdvancesAndStores)
{
    addCounter(QStringLiteral("PRO"), QStringLiteral("PO000009"));
    QString value;
    EXPECT_EQ(getCounter(QStringLiteral("PRO"), value), QStringLiteral("PO000010"));
    // The second argument comes back holding the number stored before the draw.
    EXPECT_EQ(value, QStringLiteral("PO000009"));
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PRO'")),
              QStringLiteral("PO000010"));
}

TEST_P(Counters, GetCounterWithoutRowAdvancesWhatWasPassed)
{
    QString value = QStringLiteral("B0041");
    EXPECT_EQ(getCounter(QStringLiteral("BCH"), value), QStringLiteral("B0042"));
    QString empty;
    // With neither a row nor a passed value there is nothing to advance, so the result is empty
    // and not an error.
    EXPECT_EQ(getCounter(QStringLiteral("BCH"), empty), QString());
    // Drawing for an unknown code does not create its row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ccounter")), 0);
}

TEST_P(Counters, UsedUpSeriesIsRefusedAndNotWrapped)
{
    // The five digits are all nines; starting again from zero would hand out numbers a second
    // time.
    addCounter(QStringLiteral("BAR"), QStringLiteral("P99999"));
    QString value;
    try {
        getCounter(QStringLiteral("BAR"), value);
        ADD_FAILURE() << "wrapped";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrExhausted);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'BAR'")),
              QStringLiteral("P99999"));
}

TEST_P(Counters, GetCounterInsideACallersTransactionRollsBackWithIt)
{
    addCounter(QStringLiteral("BCH"), QStringLiteral("B0001"));
    {
        // This transaction is left without a commit, which undoes both draws. The second draw
        // still builds on the first, as it sees the uncommitted B0002.
        Transaction tx(conn());
        QString value;
        EXPECT_EQ(getCounter(QStringLiteral("BCH"), value), QStringLiteral("B0002"));
        EXPECT_EQ(getCounter(QStringLiteral("BCH"), value), QStringLiteral("B0003"));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'BCH'")),
              QStringLiteral("B0001"));
}

TEST_P(Counters, SetCounterOnlyWhileNobodyMovedIt)
{
    addCounter(QStringLiteral("PUR"), QStringLiteral("PU0000005"));
    // Another PC has advanced the counter: putting back our number changes nothing.
    EXPECT_FALSE(
        setCounter(QStringLiteral("PUR"), QStringLiteral("PU0000003"), QStringLiteral("PU0000004"), false));
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PUR'")),
              QStringLiteral("PU0000005"));
    // The expected old value is compared without its outer blanks, so this one matches.
    EXPECT_TRUE(
        setCounter(QStringLiteral("PUR"), QStringLiteral("PU0000004"), QStringLiteral(" PU0000005 "), false));
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PUR'")),
              QStringLiteral("PU0000004"));
    // With the last argument true the old value is not compared: "x" matches nothing and the write
    // still goes through.
    EXPECT_TRUE(setCounter(QStringLiteral("PUR"), QStringLiteral("PU0000100"), QStringLiteral("x"), true));
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PUR'")),
              QStringLiteral("PU0000100"));
    // A value with a quote is bound, not spliced.
    EXPECT_TRUE(setCounter(QStringLiteral("PUR"), QStringLiteral("P'1"), {}, true));
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PUR'")), QStringLiteral("P'1"));
    // Forcing the write does not create a missing row; the call reports false.
    EXPECT_FALSE(setCounter(QStringLiteral("NEW"), QStringLiteral("N1"), {}, true));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ccounter")), 1);
    // A blank new value is refused even when forced, and the stored one stays.
    EXPECT_FALSE(setCounter(QStringLiteral("PUR"), QStringLiteral("  "), {}, true));
    EXPECT_EQ(text(QStringLiteral("SELECT cvalue FROM ccounter WHERE code = 'PUR'")), QStringLiteral("P'1"));
}

DRAV_DB_TEST_KINDS(Counters);

} // namespace
