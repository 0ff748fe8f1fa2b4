/*
 * Checks what the closing stock is worth under each of six bases by writing stock rows, valuing
 * them as of a day and comparing rates, values and totals with sums worked out by hand. The
 * fixture lays down three items that the valuation tests share, and tests with rows of their own
 * keep them apart by item group. Where the stock in hand or the latest purchases also choose a
 * rate, their answers are compared with the valuation's. The last part covers typing and saving an
 * ask rate, which changes the stored item and the result in memory together.
 */
#include "StockReportFixture.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/rights/Rights.h"
#include "masters/stock/StockQuery.h"
#include "masters/stock/StockValuation.h"
#include "support/OutcomeTexts.h"

using namespace drav;
using namespace drav::test;

// K1 bought at 12 with a later cancelled purchase at 50 and a purchase row without quantity at 12; K2 never
// bought, so valued at its master purchase rate. Closing stock: 8 x 12 + 4 x 11.75 = 143.00.
class StockValuationTest : public StockReportTest {
protected:
    // The quantities behind the expected sums: K1 has 10 in and 2 out, so 8; K2 has 4 in; K3 has 1
    // in and 1 out, so 0. The cancelled ten of P2 count neither in the balance nor in a rate.
    void SetUp() override
    {
        // The base has to be set up first, since the items and rows below go into what it
        // prepares.
        StockReportTest::SetUp();
        addItem("K1", "Kit", "G1", 4, 15, 9);
        addItem("K2", "Knee cap", "G2", 11.75, 14, 0);
        addItem("K3", "Kidney tray", "G2", 5, 6, 0);
        addRow({"P1", "PU", "K1", "R", 10, 120, at(10, 9, 0)});
        addRow({"P2", "PU", "K1", "R", 10, 500, at(10, 11, 0), "Y"});
        // With its amount counted, the average would be (120 + 80) / 10 = 20 instead of 120 / 10 =
        // 12.
        addRow({"P3", "PU", "K1", "R", 0, 80, at(10, 12, 0), {}, {}, 0, 0, 12}); // moves no average
        // 40 over 2 gives the last sale rate of 20, which differs from the sale price of 15 in the
        // master, so the two bases can't be mistaken for one another.
        addRow({"S1", "SA", "K1", "I", 2, 40, at(10, 13, 0)});
        // A return brings K2 into stock without a purchase. Its own price, 50 / 4 = 12.50, must
        // not be taken; the expected rate is the master's 11.75.
        addRow({"R1", "SR", "K2", "R", 4, 50, at(10, 14, 0)});
        addRow({"P4", "PU", "K3", "R", 1, 5, at(10, 9, 0)});
        // Sells the one piece bought, which leaves K3 with rows but no balance. The default
        // listing drops it and showZero brings it back.
        addRow({"S2", "SA", "K3", "I", 1, 6, at(10, 10, 0)});
    }
};

TEST_P(StockValuationTest, ClosingStockOfEveryBasis)
{
    // k1Rate is the rate of the first row. k1FromMaster is false in all six cases, also where the
    // basis itself reads the master: the flag marks a rate that had to fall back on the master,
    // not the choice of a master price.
    struct Case {
        ValuationBasis basis;
        double k1Rate;
        bool k1FromMaster;
        double total;
    };
    // The second summand of a total is K2's 4 pieces. They count 47 (4 x 11.75) where K2 has no
    // purchase, no sale or an ask rate of 0, and under the master's purchase price; only the
    // master's sale price of 14 gives 56. K1 gives 8 times its rate, for example 8 x 9 = 72 at the
    // ask rate.
    const Case cases[] = {
        {ValuationBasis::LastPurchase, 12, false, 143},
        {ValuationBasis::AverageRate, 12, false, 143},
        {ValuationBasis::LastSale, 20, false, 160 + 47},
        {ValuationBasis::SalePriceInMaster, 15, false, 120 + 56},
        {ValuationBasis::PurchasePriceInMaster, 4, false, 32 + 47},
        {ValuationBasis::AskRate, 9, false, 72 + 47},
    };
    for (const Case &c : cases) {
        const StockValuationResult r = valuateStock({.asOn = day(10), .basis = c.basis});
        // An assertion that stops the test, because the lines below index the rows.
        ASSERT_EQ(r.rows.size(), 2) << basisText(c.basis).toStdString(); // K3 has no balance
        EXPECT_DOUBLE_EQ(r.rows.at(0).rate, c.k1Rate) << basisText(c.basis).toStdString();
        EXPECT_EQ(r.rows.at(0).fromMaster, c.k1FromMaster);
        EXPECT_DOUBLE_EQ(r.totalValue, c.total) << basisText(c.basis).toStdString();
        EXPECT_DOUBLE_EQ(r.totalQty, 12);
    }
    // valueStock gives just the total, which must equal that of the full listing for the same
    // basis and day.
    EXPECT_DOUBLE_EQ(valueStock(ValuationBasis::LastPurchase, day(10)), 143.00);
    EXPECT_DOUBLE_EQ(valueStock(ValuationBasis::LastPurchase, day(9)), 0); // before the first row

    const StockValuationResult r = valuateStock({.asOn = day(10), .basis = ValuationBasis::LastPurchase});
    EXPECT_TRUE(r.rows.at(1).fromMaster); // K2: never bought
    EXPECT_DOUBLE_EQ(r.rows.at(1).rate, 11.75);
    // An item is found whatever the case of its code and the spaces around it. K2 is at index 1
    // because the rows come in code order.
    EXPECT_EQ(r.rowOf(" k2 "), 1);

    // The same day and basis with showZero adds K3, whose value must be 0 and not its purchase
    // rate of 5.
    const StockValuationResult zero =
        valuateStock({.asOn = day(10), .basis = ValuationBasis::LastPurchase, .showZero = true});
    ASSERT_EQ(zero.rows.size(), 3);
    EXPECT_DOUBLE_EQ(zero.rows.at(zero.rowOf("K3")).value, 0);
    // The group is typed in small letters and still matches G2. K3 is in G2 too but has no
    // balance, so K2 alone is left.
    const StockValuationResult g2 =
        valuateStock({.asOn = day(10), .basis = ValuationBasis::LastPurchase, .group = "g2"});
    ASSERT_EQ(g2.rows.size(), 1);
    EXPECT_EQ(g2.rows.at(0).icode, "K2");
}

// Stock carried into the year (its opening rows, "CO", one a batch) is worth what it was carried at while
// the item is not bought in the year, whatever the master says; once bought, the year's purchases decide.
TEST_P(StockValuationTest, CarriedStockIsValuedAtItsCarriedRates)
{
    // The opening rows carry a date long before the year's rows, so they sort ahead of them and
    // fall within any day asked for here.
    const QDateTime opening(QDate(1900, 1, 1), QTime(0, 0));
    addItem("C1", "Carried at two rates", "G3", 1, 50, 0);
    addItem("C2", "Carried and bought again", "G3", 1, 50, 0);
    addItem("C3", "Carried short in one batch", "G3", 1, 50, 0);
    addRow({"C1", "CO", "C1", "R", 6, 60, opening, {}, "B1"});
    addRow({"C1", "CO", "C1", "R", 4, 60, opening, {}, "B2"});
    // The sale takes 5 of the 6 in batch B1. The rate stays the average of all that was carried,
    // (60 + 60) / (6 + 4) = 12; weighing just the batches left, 1 at 10 and 4 at 15, would give
    // 14.
    addRow({"S5", "SA", "C1", "I", 5, 100, at(10, 9, 0), {}, "B1"});
    addRow({"C2", "CO", "C2", "R", 5, 100, opening, {}, "B3"});
    // One purchase in the year sets the rate for all 7 pieces: 60 / 2 = 30. Averaging it with the
    // carried 100 for 5 would give 160 / 7, about 22.86.
    addRow({"P5", "PU", "C2", "R", 2, 60, at(10, 9, 0), {}, "B4"});
    addRow({"C3", "CO", "C3", "R", 10, 40, opening, {}, "B5"});
    // A batch carried short has a negative quantity and amount, and both reduce the sums: (40 -
    // 10) / (10 - 2) = 3.75.
    addRow({"C3", "CO", "C3", "R", -2, -10, opening, {}, "B6"});
    struct Case {
        const char *icode;
        double qty, rate;
    };
    // C1: 120 carried over 10, 5 sold; C2: the year's purchase at 30; C3: 30 carried over 8.
    const Case cases[] = {{"C1", 5, 12}, {"C2", 7, 30}, {"C3", 8, 3.75}};
    // Both bases must agree here, as no item has more than one purchase in the year and carried
    // stock is averaged under either.
    for (ValuationBasis basis : {ValuationBasis::LastPurchase, ValuationBasis::AverageRate}) {
        SCOPED_TRACE(basisText(basis).toStdString());
        const StockValuationResult r = valuateStock({.asOn = day(10), .basis = basis, .group = "G3"});
        ASSERT_EQ(r.rows.size(), 3);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.icode);
            const int i = r.rowOf(QString::fromLatin1(c.icode));
            ASSERT_GE(i, 0);
            EXPECT_DOUBLE_EQ(r.rows.at(i).qty, c.qty);
            EXPECT_DOUBLE_EQ(r.rows.at(i).rate, c.rate);
            // A carried rate counts as the item's own and not as a fall back on the master, whose
            // purchase rate of 1 would show at once in the value.
            EXPECT_FALSE(r.rows.at(i).fromMaster);
        }
        EXPECT_DOUBLE_EQ(r.totalValue, 60 + 210 + 30);
    }
}

// Two lines of one item in its last bill at one rate: the bill's later line decides, whichever of them the
// database holds first, on both kinds; the stock in hand's value column takes the same rate: the line's
// amount over its quantity, free goods and discount in (10 paid and 2 free at 50, 10 % off: 37.50).
TEST_P(StockValuationTest, TheBillsLaterLineDecidesBetweenLinesAtOneRate)
{
    addItem("T1", "Later line written first", "G4", 1, 0, 0);
    addItem("T2", "Later line written last", "G4", 1, 0, 0);
    Row earlier{
        .billNo = "P9", .tc = "PU", .icode = "T1", .ri = "R", .qty = 10, .amt = 500, .rate = 50, .sno = 1};
    Row later = earlier;
    later.qty = 12;
    later.amt = 450;
    later.sno = 2;
    addRow(later);
    addRow(earlier);
    // Both lines are turned over to T2 and written in the opposite order, so a choice that rested
    // on the order of writing would fail for one of the two items.
    later.icode = earlier.icode = "T2";
    addRow(earlier);
    addRow(later);
    const StockValuationResult r =
        valuateStock({.asOn = day(10), .basis = ValuationBasis::LastPurchase, .group = "G4"});
    // The stock in hand is asked for in code order so that its rows can be compared index by index
    // with the valuation's.
    QList<StockLine> listed = stockInHand({.asOn = day(10),
                                           .group = QString("G4"),
                                           .order = StockOrder::Code,
                                           .method = StockRateMethod::LastPurchase});
    ASSERT_EQ(r.rows.size(), 2);
    ASSERT_EQ(listed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(r.rows.at(i).icode.toStdString());
        EXPECT_DOUBLE_EQ(r.rows.at(i).rate, 37.5);
        // The deciding line's rate applies to the whole balance of 10 + 12 = 22 pieces, which
        // gives 825.
        EXPECT_DOUBLE_EQ(r.rows.at(i).value, 22 * 37.5);
        EXPECT_EQ(listed.at(i).icode, r.rows.at(i).icode);
        EXPECT_DOUBLE_EQ(listed.at(i).rate, 37.5);
        EXPECT_DOUBLE_EQ(listed.at(i).value, 22 * 37.5);
    }
}

// Several rows at an item's latest moment: the later bill number, then the higher rate decides; a
// cancelled row or another kind's row at that moment or after it does not count. The valuation, the stock
// in hand and the one latest purchase of each item (lastPurchases) agree, at Last Purchase and Last Sale.
TEST_P(StockValuationTest, TheLatestRowAmongRowsOfOneMomentIsTheSameEverywhere)
{
    struct Case {
        const char *icode;
        const char *purchase; // the latest purchase's bill
        double rate;
    };
    // L1 is decided by the bill number (P21 over P20), L2 by leaving out cancelled rows, and L3 by
    // the higher of two rates on one bill.
    const Case cases[] = {{"L1", "P21", 15}, {"L2", "P30", 20}, {"L3", "P40", 40}};
    for (const Case &c : cases)
        addItem(c.icode, c.icode, "G5", 1, 0, 0);
    const QDateTime moment = at(10, 10, 0);
    // P21 is written before P20, so taking the row written last would give 10 instead of 15.
    addRow({"P21", "PU", "L1", "R", 10, 150, moment});
    addRow({"P20", "PU", "L1", "R", 10, 100, moment});
    addRow({"S90", "SA", "L1", "I", 1, 30, moment});
    // The later bill has the lower rate: S91 at 25 must win over S90 at 30, which shows that the
    // bill number is compared before the rate.
    addRow({"S91", "SA", "L1", "I", 1, 25, moment});
    addRow({"P30", "PU", "L2", "R", 10, 200, moment});
    addRow({"P31", "PU", "L2", "R", 10, 300, moment, "Y"});
    // This row is later than the others as well as cancelled; if time were looked at before the
    // cancel mark, L2 would be valued at 50.
    addRow({"P32", "PU", "L2", "R", 10, 500, at(10, 11, 0), "Y"});
    // A sale at L2's latest moment, with a higher bill number and rate than P30. It must leave the
    // purchase rate at 20 and still serve as the last sale, at 90.
    addRow({"S99", "SA", "L2", "I", 1, 90, moment});
    addRow({"P40", "PU", "L3", "R", 1, 30, moment});
    addRow({"P40", "PU", "L3", "R", 1, 40, moment});
    const QHash<QString, LastPurchase> bought = lastPurchases(day(10), TxCode::Purchase);
    const QHash<QString, LastPurchase> sold = lastPurchases(day(10), TxCode::Sale);
    const StockValuationResult atPurchase =
        valuateStock({.asOn = day(10), .basis = ValuationBasis::LastPurchase, .group = "G5"});
    const StockValuationResult atSale =
        valuateStock({.asOn = day(10), .basis = ValuationBasis::LastSale, .group = "G5"});
    const QList<StockLine> listed = stockInHand({.asOn = day(10),
                                                 .group = QString("G5"),
                                                 .order = StockOrder::Code,
                                                 .method = StockRateMethod::LastPurchase});
    ASSERT_EQ(atPurchase.rows.size(), 3);
    ASSERT_EQ(atSale.rows.size(), 3);
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.icode);
        const QString code = QString::fromLatin1(c.icode);
        EXPECT_EQ(bought.value(code).billNo, QString::fromLatin1(c.purchase));
        ASSERT_EQ(listed.at(i).icode, code);
        // Stops the test when the line has no latest purchase, because the next lines look inside
        // it.
        ASSERT_TRUE(listed.at(i).lastPurchase);
        EXPECT_EQ(listed.at(i).lastPurchase->billNo, bought.value(code).billNo);
        EXPECT_EQ(listed.at(i).lastPurchase->date, moment);
        EXPECT_DOUBLE_EQ(listed.at(i).rate, c.rate);
        const int p = atPurchase.rowOf(code);
        ASSERT_GE(p, 0);
        EXPECT_DOUBLE_EQ(atPurchase.rows.at(p).rate, c.rate);
        const int s = atSale.rowOf(code);
        ASSERT_GE(s, 0);
        // L3 has no sale, so the last sale basis falls back on its purchase rate in the master,
        // which is 1 for the items of this test.
        const double saleRate = sold.contains(code) ? unitCost(sold.value(code)).rate() : 1;
        EXPECT_DOUBLE_EQ(atSale.rows.at(s).rate, saleRate);
    }
    EXPECT_EQ(sold.value("L1").billNo, "S91");
    EXPECT_DOUBLE_EQ(atSale.rows.at(atSale.rowOf("L1")).rate, 25);
}

TEST_P(StockValuationTest, ValueIsRoundedOncePerRow)
{
    // 3 x 10.556 = 31.668, never 3 x 10.56 = 31.68.
    addItem("Q1", "Quarter", "G1", 10.556, 0, 0);
    // A return gives the item 3 pieces to value without a purchase. Its amount of 0 plays no part,
    // since the basis asks for the master's rate.
    addRow({"R9", "SR", "Q1", "R", 3, 0, at(10, 9, 0)});
    const StockValuationResult r =
        valuateStock({.asOn = day(10), .basis = ValuationBasis::PurchasePriceInMaster, .group = "G1"});
    const int q = r.rowOf("Q1");
    ASSERT_GE(q, 0);
    EXPECT_DOUBLE_EQ(r.rows.at(q).value, 31.67);
}

TEST_P(StockValuationTest, FailingQueryRaises)
{
    // Without the item table the valuation's query can't run. The error has to reach the caller as
    // an AppError, since a returned 0 would look just like an empty stock.
    plantStock([&] { conn().execute("DROP TABLE item"); });
    EXPECT_THROW(valueStock(ValuationBasis::AverageRate, day(10)), AppError);
}

TEST_P(StockValuationTest, AskRateNeedsANumberAndTheItemMasterRight)
{
    // One text is no number and the other is below zero; both get the same words.
    for (const char *typed : {"abc", "-1"}) {
        const Result<double> rate = readAskRate(QString::fromLatin1(typed));
        EXPECT_FALSE(rate.ok()) << typed;
        EXPECT_EQ(rate.error(), "Please enter a valid rate") << typed;
    }
    EXPECT_DOUBLE_EQ(*readAskRate("12.5"), 12.5);
    // A comma between the thousands is accepted and dropped.
    EXPECT_DOUBLE_EQ(*readAskRate("1,250.50"), 1250.5);

    StockValuationResult r = valuateStock({.asOn = day(10), .basis = ValuationBasis::AskRate});
    // Saving changes the result passed in as well as the item: K1's 8 pieces go from 9 to 12.50,
    // its value from 72 to 100 and the total from 119 to 147, without valuing again.
    ASSERT_TRUE(saveAskRate(r, 0, 12.5).done);
    EXPECT_DOUBLE_EQ(scalar("SELECT orate FROM item WHERE code = 'K1'"), 12.5);
    EXPECT_DOUBLE_EQ(r.rows.at(0).value, 100);
    EXPECT_DOUBLE_EQ(r.totalValue, 147);
    // Valuing afresh from the database must give the total that was adjusted in memory.
    EXPECT_DOUBLE_EQ(valueStock(ValuationBasis::AskRate, day(10)), 147);

    AppState &a = app();
    // The user is part of the state the whole program shares, so the level and name are kept here
    // and put back below. The checks in between don't stop the test, so the lines that restore
    // them are reached.
    const UserLevel level = a.userLevel;
    const QString user = a.userName;
    a.userLevel = UserLevel::User;
    a.userName = "CLERK";
    saveMenuRights(conn(), "CLERK", {"mnuitemmaster"});
    const Outcome refused = saveAskRate(r, 0, 30);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(noticeTexts(refused), QStringList{"You are not allowed to use this option"});
    a.userLevel = level;
    a.userName = user;
    // The refused 30 must have changed neither the stored rate nor the result in memory.
    EXPECT_DOUBLE_EQ(scalar("SELECT orate FROM item WHERE code = 'K1'"), 12.5);
    EXPECT_DOUBLE_EQ(r.totalValue, 147);
}

TEST(StockValuationBasis, TextsReadBack)
{
    // A basis is recognised by its text in small letters and with spaces around it. Going through
    // allBases() also shows that no two texts read back as the same basis.
    for (ValuationBasis b : allBases())
        EXPECT_EQ(parseBasis("  " + basisText(b).toLower() + " "), b);
    EXPECT_FALSE(parseBasis("Cheapest").has_value());
}

DRAV_DB_TEST_KINDS(StockValuationTest);
