#include "StockReportFixture.h"

#include "core/AppError.h"
#include "masters/stock/ItemStockDetail.h"
#include "masters/stock/StockQuery.h"

#include <QMap>

using namespace drav;
using namespace drav::test;

namespace {

QMap<QString, double> balances(const QList<StockLine> &lines)
{
    QMap<QString, double> out;
    for (const StockLine &l : lines)
        out.insert(l.icode, l.qty1);
    return out;
}

QStringList codes(const QList<StockLine> &lines)
{
    QStringList out;
    for (const StockLine &l : lines)
        out << l.icode;
    return out;
}

} // namespace

// Items in two groups, one without a group and one without a master row; rows on both sides of the end
// of 10/04, cancelled and "X" rows, and an item whose rows net to nothing only in floating point.
class StockQueryTest : public StockReportTest {
protected:
    void SetUp() override
    {
        StockReportTest::SetUp();
        addItem("A1", "Aspirin", "G1", 8, 10, 9, 5, "PCM", "CIPLA");
        addItem("B2", "Brufen", "G1", 6, 7, 0, {}, "IBU", "SUN");
        addItem("C3", "Cough syrup", "G2", 20, 25, 22, 0);
        addItem("D4", "Dressing", {}, 3, 4, 0);
        addItem("F6", "Fever syrup", "G2", 14, 18, 0, 10);
        addRow({"P0", "PU", "A1", "R", 0, 30, at(10, 8, 0), {}, {}, 0, 0, 6}); // no quantity
        addRow({"P1", "PU", "A1", "R", 10, 100, at(10, 9, 0)});
        addRow({"P4", "PU", "A1", "R", 5, 60, at(10, 12, 0)});
        addRow({"P5", "PU", "A1", "R", 100, 5000, at(10, 15, 0), "Y"}); // cancelled
        addRow({"X1", "SA", "A1", "X", 50, 0, at(10, 16, 0)});
        addRow({"S1", "SA", "A1", "I", 3, 30, at(10, 23, 59, 30)}); // the last minute of the day
        addRow({"S2", "SA", "A1", "I", 2, 20, at(11, 0, 0)});       // the next day
        addRow({"P2", "PU", "B2", "R", 4, 40, at(9, 10, 0), {}, {}, 2});
        addRow({"S3", "SA", "B2", "I", 6, 60, at(10, 11, 0)});
        addRow({"C1", "SR", "C3", "R", 0.1, 1});
        addRow({"C2", "SR", "C3", "R", 0.2, 2});
        addRow({"C4", "SA", "C3", "I", 0.3, 3});
        addRow({"D1", "SR", "D4", "R", 5, 15});
        addRow({"E1", "SR", "E5", "R", 2, 2}); // no master row
        addRow({"F1", "PU", "F6", "R", 3, 45});
    }
    QList<StockLine> lines(StockInHandOptions o)
    {
        if (!o.asOn.isValid()) o.asOn = day(10);
        return stockInHand(o);
    }
};

TEST_P(StockQueryTest, BalancesAsOnTheDay)
{
    struct Case {
        QDate asOn;
        QMap<QString, double> expected;
    };
    const Case cases[] = {
        {day(9), {{"B2", 4}}},
        {day(10), {{"A1", 12}, {"B2", -2}, {"D4", 5}, {"E5", 2}, {"F6", 3}}},
        {day(11), {{"A1", 10}, {"B2", -2}, {"D4", 5}, {"E5", 2}, {"F6", 3}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(balances(lines({.asOn = c.asOn})), c.expected) << c.asOn.toString().toStdString();
    const QList<StockLine> l = lines({});
    const StockLine &b2 = l.at(codes(l).indexOf("B2"));
    EXPECT_DOUBLE_EQ(b2.qty2, 2); // its own unit, not converted
    EXPECT_EQ(b2.grpName, "Tablets");
}

TEST_P(StockQueryTest, ShowChoices)
{
    struct Case {
        StockShow show;
        QStringList expected;
    };
    const Case cases[] = {
        {StockShow::All, {"A1", "B2", "D4", "E5", "F6"}},
        {StockShow::Zero, {"C3"}}, // 0.1 + 0.2 - 0.3
        {StockShow::Negative, {"B2"}},
        // B2 (no reorder level) and C3 (0) never, A1 is above its level.
        {StockShow::BelowReorder, {"F6"}},
    };
    for (const Case &c : cases) {
        QStringList got = codes(lines({.order = StockOrder::Code, .show = c.show}));
        EXPECT_EQ(got, c.expected) << int(c.show);
    }
    const QList<StockLine> zero = lines({.show = StockShow::Zero});
    ASSERT_EQ(zero.size(), 1);
    EXPECT_EQ(zero.first().qty1, 0.0);
}

TEST_P(StockQueryTest, OrdersAndFilters)
{
    struct Case {
        StockInHandOptions options;
        QStringList expected;
    };
    const Case cases[] = {
        // Items without a group (D4, and E5 without a master row) come first.
        {{.order = StockOrder::GroupCode}, {"D4", "E5", "A1", "B2", "F6"}},
        {{.order = StockOrder::GroupName}, {"E5", "D4", "A1", "B2", "F6"}},
        {{.order = StockOrder::Name}, {"E5", "A1", "B2", "D4", "F6"}},
        {{.group = QString("g1"), .order = StockOrder::Code}, {"A1", "B2"}},
        {{.group = QString(""), .order = StockOrder::Code}, {"D4", "E5"}}, // the items without a group
        {{.order = StockOrder::Code, .salts = {"PCM", "x'); DROP TABLE item; --"}}, {"A1"}},
        {{.order = StockOrder::Code, .companies = {"SUN"}}, {"B2"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(lines(c.options)), c.expected) << c.expected.join(',').toStdString();
}

TEST_P(StockQueryTest, ValuationRatesLeaveOutCancelledAndEmptyPurchases)
{
    struct Case {
        StockRateMethod method;
        double a1Rate;
        double a1Value;
        double d4Rate; // no purchase: the master's purchase rate
    };
    const Case cases[] = {
        {StockRateMethod::None, 0, 0, 0},
        {StockRateMethod::PurchaseMaster, 8, 96, 3},
        {StockRateMethod::SaleMaster, 10, 120, 4},
        {StockRateMethod::LastPurchase, 12, 144, 3},            // P4, not the cancelled P5
        {StockRateMethod::AveragePurchase, 160.0 / 15, 128, 3}, // P1 and P4 only
    };
    for (const Case &c : cases) {
        const QList<StockLine> l = lines({.order = StockOrder::Code, .method = c.method});
        const StockLine &a1 = l.at(0);
        EXPECT_NEAR(a1.rate, c.a1Rate, 1e-9) << int(c.method);
        EXPECT_DOUBLE_EQ(a1.value, c.a1Value) << int(c.method);
        EXPECT_DOUBLE_EQ(l.at(codes(l).indexOf("D4")).rate, c.d4Rate) << int(c.method);
    }
    const QList<StockLine> last = lines({.order = StockOrder::Code, .method = StockRateMethod::LastPurchase});
    ASSERT_TRUE(last.at(0).lastPurchase.has_value());
    EXPECT_EQ(last.at(0).lastPurchase->billNo, "P4");
    EXPECT_EQ(last.at(0).lastPurchase->vendor, "SUPP");
    EXPECT_EQ(last.at(0).lastPurchase->date, at(10, 12, 0));
    EXPECT_FALSE(last.at(codes(last).indexOf("D4")).lastPurchase.has_value());
}

// Stock carried into the year (its opening rows, "CO", one a batch) is worth what it was carried at while
// the item is not bought in the year; once bought, the year's purchases decide, and stock carried at no rate
// or a master's method takes the master's rate.
TEST_P(StockQueryTest, CarriedStockIsValuedAtItsCarriedRates)
{
    const QDateTime opening(QDate(1900, 1, 1), QTime(0, 0));
    addItem("K1", "Carried at two rates", "G3", 1, 50, 0);
    addItem("K2", "Carried and bought again", "G3", 1, 50, 0);
    addItem("K3", "Carried short in one batch", "G3", 1, 50, 0);
    addItem("K4", "Carried at no rate", "G3", 1, 50, 0);
    addRow({"K1", "CO", "K1", "R", 6, 60, opening, {}, "B1"});
    addRow({"K1", "CO", "K1", "R", 4, 60, opening, {}, "B2"});
    addRow({"S5", "SA", "K1", "I", 5, 100, at(10, 9, 0), {}, "B1"});
    addRow({"K2", "CO", "K2", "R", 5, 100, opening, {}, "B3"});
    addRow({"P5", "PU", "K2", "R", 2, 60, at(10, 9, 0), {}, "B4"});
    addRow({"K3", "CO", "K3", "R", 10, 40, opening, {}, "B5"});
    addRow({"K3", "CO", "K3", "R", -2, -10, opening, {}, "B6"});
    addRow({"K4", "CO", "K4", "R", 5, 0, opening, {}, "B7"});
    struct Case {
        StockRateMethod method;
        double rates[4]; // K1..K4: 120 carried over 10, 5 sold; the year's purchase at 30; 30 over 8; none
        double total;
    };
    const Case cases[] = {
        {StockRateMethod::LastPurchase, {12, 30, 3.75, 1}, 60 + 210 + 30 + 5},
        {StockRateMethod::AveragePurchase, {12, 30, 3.75, 1}, 60 + 210 + 30 + 5},
        {StockRateMethod::PurchaseMaster, {1, 1, 1, 1}, 5 + 7 + 8 + 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.method));
        const QList<StockLine> l =
            lines({.group = QString("G3"), .order = StockOrder::Code, .method = c.method});
        ASSERT_EQ(codes(l), (QStringList{"K1", "K2", "K3", "K4"}));
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(l.at(i).rate, c.rates[i]) << l.at(i).icode.toStdString();
        EXPECT_DOUBLE_EQ(totalOf(l).value, c.total);
    }
}

TEST_P(StockQueryTest, GroupSummaryAndTotals)
{
    conn().execute("UPDATE item SET grp = 'g1' WHERE code = 'B2'"); // the same group in other letters
    const QList<StockLine> l = lines({.order = StockOrder::GroupCode});
    const QList<StockGroupLine> byName = summariseByGroup(l, false);
    ASSERT_EQ(byName.size(), 3);
    EXPECT_EQ(byName.at(0).grpName, ""); // no group: blank code and name
    EXPECT_DOUBLE_EQ(byName.at(0).qty1, 7);
    EXPECT_EQ(byName.at(1).grpName, "Syrups(G2)");
    EXPECT_EQ(byName.at(2).grp, "G1");
    EXPECT_DOUBLE_EQ(byName.at(2).qty1, 10);
    EXPECT_DOUBLE_EQ(byName.at(2).qty2, 2);
    const QList<StockGroupLine> byCode = summariseByGroup(l, true);
    EXPECT_EQ(byCode.at(1).grp, "G1");

    const StockTotals t = totalOf(lines({.method = StockRateMethod::PurchaseMaster}));
    EXPECT_DOUBLE_EQ(t.qty1, 20);
    EXPECT_DOUBLE_EQ(t.value, 96 - 12 + 15 + 0 + 42);
}

TEST_P(StockQueryTest, FailingQueryRaises)
{
    conn().execute("DROP TABLE igroup");
    EXPECT_THROW(lines({}), AppError);
}

DRAV_DB_TEST_KINDS(StockQueryTest);

class ItemStockDetailTest : public StockReportTest {};

TEST_P(ItemStockDetailTest, BatchesWithoutTheBillBeingKeyed)
{
    addRow({"P1", "PU", "A1", "R", 10, 100, at(1, 9, 0), {}, "B1"});
    addRow({"P2", "PU", "A1", "R", 4, 40, at(1, 9, 0), {}, "B2", 1});
    addRow({"S1", "SA", "A1", "I", 4, 40, at(2, 9, 0), {}, "B2", 1});
    addRow({"S9", "SA", "A1", "I", 3, 30, at(3, 9, 0), {}, "B1"});
    addRow({"S9", "SR", "A1", "R", 1, 10, at(3, 9, 0), {}, "B1"});  // the same number, another document
    addRow({"P3", "PU", "A1", "R", 7, 70, at(20, 9, 0), {}, "B3"}); // after the day

    StockDetailRequest r{.icode = "a1", .asOn = day(10), .codeFields = 1};
    QList<BatchBalance> all = itemStockDetail(r);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).fields, QStringList{"B1"});
    EXPECT_DOUBLE_EQ(all.at(0).qty.qty, 8);
    EXPECT_FALSE(all.at(0).hidden());
    EXPECT_TRUE(all.at(1).hidden()); // B2 nets to 0 in every unit

    r.skipBillNo = "S9";
    r.skipTc = "SA";
    EXPECT_DOUBLE_EQ(itemStockDetail(r).at(0).qty.qty, 11);

    r.codeFields = 0;
    r.asOn = QDate(2098, 1, 1);
    const QList<BatchBalance> whole = itemStockDetail(r);
    ASSERT_EQ(whole.size(), 1);
    EXPECT_DOUBLE_EQ(whole.at(0).qty.qty, 18);
    r.icode = "NONE";
    EXPECT_TRUE(itemStockDetail(r).isEmpty());
}

DRAV_DB_TEST_KINDS(ItemStockDetailTest);
