#include "ReceiptsFixture.h"

#include "billing/counter/MoneyRoads.h"
#include "core/db/Connection.h"
#include "support/OutcomeTexts.h"

#include <atomic>
#include <future>
#include <thread>

using namespace drav;
using namespace drav::test;

namespace {

class MoneyRoads : public ReceiptsTest {
protected:
    void SetUp() override
    {
        ReceiptsTest::SetUp();
        addLedger("PARTY");
        addLedger("SUPP");
    }
    // A counter patient's credit sale bill of 600.00 with its party's posting.
    void creditBill(const QString &no)
    {
        addBill(no, 600, at(10), "PARTY", "SA", "R", "RAM", "V1", "PC1", "P00001");
        addPosting(no, "PARTY", "D", 600, no);
    }
    // What each road says of an amount beyond the bill's balance.
    static QString beyondWords(const MoneyRoad &road)
    {
        if (road.name == QLatin1String("bill receipt"))
            return QStringLiteral("Amount Received is more than the balance of the selected bills");
        if (road.name == QLatin1String("counter patient receipt"))
            return QStringLiteral("Current Payment can no be greater then Balance");
        if (road.name == QLatin1String("balance payment"))
            return QStringLiteral("Amount must be less  than final amount");
        ADD_FAILURE() << "no words known for the road " << road.name.toStdString();
        return {};
    }
    double owed(const QString &no, BillBalanceMeasure measure)
    {
        return billBalance(conn(), no, TxCode::Sale, measure);
    }
};

// Two PCs take the whole balance of one bill at the same moment, by every pair of roads that measure it
// alike: the other PC's save has read the bill and written its money but not committed when this PC's save
// starts. This one waits for it, then finds nothing owed and is refused in its own words.
TEST_P(MoneyRoads, TwoPcsTakingOneBillsBalanceAtOnceTakeItOnce)
{
    int n = 0;
    for (const MoneyRoad &first : moneyRoads())
        for (const MoneyRoad &second : moneyRoads()) {
            if (first.measure != second.measure) continue;
            const QString no = QStringLiteral("B%1").arg(++n);
            SCOPED_TRACE((first.name + QStringLiteral(" then ") + second.name).toStdString());
            creditBill(no);
            const MoneyAsk ask{no, TxCode::Sale, 600, at(20, 12)};
            std::promise<void> held;
            std::atomic<bool> through{false};
            Outcome firstSaved;
            const LockWaitProbe mine(conn());
            std::thread otherPc([&, wait = mine.handle()] {
                auto other = Connection::open(connSpec());
                Transaction tx(*other);
                firstSaved = first.take(*other, ask);
                held.set_value();
                // Committed only once this PC's save waits for it (or went through without waiting).
                wait.waitUntilWaiting([&] { return through.load(); });
                tx.commit();
            });
            held.get_future().wait();
            const Outcome secondSaved = second.take(conn(), ask);
            through = true;
            otherPc.join();
            EXPECT_TRUE(firstSaved.done) << noticeTexts(firstSaved).join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(secondSaved.done);
            EXPECT_EQ(noticeTexts(secondSaved).join(QLatin1Char('|')), beyondWords(second));
            EXPECT_NEAR(owed(no, first.measure), 0, 0.005);
        }
}

// A purchase bill of 5,000.00 carries the number of a credit sale bill of 600.00: every road pays the sale
// bill, by its number and code, up to its own balance.
TEST_P(MoneyRoads, ABillOfAnotherCodeWithTheSameNumberLendsNoBalance)
{
    int n = 0;
    for (const MoneyRoad &road : moneyRoads()) {
        const QString no = QStringLiteral("B%1").arg(++n);
        SCOPED_TRACE(road.name.toStdString());
        creditBill(no);
        addBill(no, 5000, at(9), "SUPP", "PU", "R", "SUPPLIER");
        addPosting(no, "SUPP", "C", 5000, no, "PU");
        const Outcome beyond = road.take(conn(), {no, TxCode::Sale, 1000, at(20, 12)});
        EXPECT_FALSE(beyond.done);
        EXPECT_EQ(noticeTexts(beyond).join(QLatin1Char('|')), beyondWords(road));
        const Outcome whole = road.take(conn(), {no, TxCode::Sale, 600, at(20, 12)});
        EXPECT_TRUE(whole.done) << noticeTexts(whole).join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(owed(no, road.measure), 0, 0.005);
        EXPECT_DOUBLE_EQ(scalar("select ramt from bill where billno = ? and tc = 'PU'", {no}), 5000);
    }
}

// Money one road took is owed no more on any other: after 250.00 by the first road, the second is refused
// 350.01 in its own words and takes 350.00, whichever record each road keeps of what it took.
TEST_P(MoneyRoads, WhatOneRoadTookNoOtherTakesAgain)
{
    int n = 0;
    for (const MoneyRoad &first : moneyRoads())
        for (const MoneyRoad &second : moneyRoads()) {
            const QString no = QStringLiteral("B%1").arg(++n);
            SCOPED_TRACE((first.name + QStringLiteral(" then ") + second.name).toStdString());
            creditBill(no);
            // Each pair a day later: receipts are numbered in the order of their days.
            const int day = 10 + n;
            const Outcome part = first.take(conn(), {no, TxCode::Sale, 250, at(day, 12)});
            ASSERT_TRUE(part.done) << noticeTexts(part).join(QLatin1Char('|')).toStdString();
            const Outcome beyond = second.take(conn(), {no, TxCode::Sale, 350.01, at(day, 13)});
            EXPECT_FALSE(beyond.done);
            EXPECT_EQ(noticeTexts(beyond).join(QLatin1Char('|')), beyondWords(second));
            const Outcome rest = second.take(conn(), {no, TxCode::Sale, 350, at(day, 13)});
            EXPECT_TRUE(rest.done) << noticeTexts(rest).join(QLatin1Char('|')).toStdString();
            for (const MoneyRoad &road : moneyRoads())
                EXPECT_NEAR(owed(no, road.measure), 0, 0.005) << road.name.toStdString();
        }
}

} // namespace

DRAV_DB_TEST_KINDS(MoneyRoads);
