#include "YearEndFixture.h"

#include "admin/yearend/CloseData.h"
#include "admin/yearend/YearClosing.h"
#include "billing/savedbills/BillCancel.h"
#include "masters/stock/StockQuery.h"
#include "masters/stock/StockValuation.h"
#include "purchase/save/PurchaseStockChecks.h"
#include "stock/BatchDetail.h"
#include "stock/BatchStock.h"
#include "stock/ItemBalance.h"
#include "stock/ItemQueries.h"
#include "stock/KeptStockInternal.h"
#include "support/OutcomeTexts.h"
#include "support/Rows.h"

#include <algorithm>

using namespace drav;

namespace {

// What each item's stock is worth under Last Purchase on the closing day and the day after, before any
// closing: the same figures on both kinds of database.
struct Worth {
    const char *icode;
    double onTheDay;
    double dayAfter;
};
const Worth kWorth[] = {
    // 12 + 12 at P3's 450 for 10 paid and 2 free; bought again the day after, 29 at 44.
    {"M1", 900.00, 1276.00},
    // 20 at the later of P4's two lines at 47.75: 372.45 for 8 paid, 2 free, 2.5 % off, not 47.75 a unit.
    {"M2", 744.90, 744.90},
    // 15 at PU0000440's 30, dated after the back-dated PU0000443 at 32.
    {"M3", 450.00, 450.00},
    // Kept without batches: 35 at P2's 9, two sold the day after.
    {"N1", 315.00, 297.00},
    // Never bought: 4 at the master's 7.
    {"N2", 28.00, 28.00},
    // Carried in by an earlier closing worth 9 a unit (270 for 30, bought at 8), not bought since.
    {"C1", 180.00, 180.00},
    // 4,786 at 35.129 (168,127.394), one sold the day after: 4,785 at 35.129 is 168,092.265, half a paisa
    // up, also once carried at an amount that is no whole number of paise.
    {"T1", 168127.39, 168092.27},
    // 4,785 at 35.129: half a paisa up, by Average Rate as by Last Purchase, on both kinds.
    {"T2", 168092.27, 168092.27},
};

class CarriedWorthTest : public YearEndTest {
protected:
    // The closing day, reckoned from the day the test runs, and a moment `days` from it.
    const QDate closing = QDate::currentDate().addDays(-30);
    QDateTime on(int days) const { return QDateTime(closing.addDays(days), QTime(10, 0)); }

    // Items kept by batch and without; last purchases with free goods and a discount, two lines at one rate
    // (the later one written first), a back-dated bill; stock carried in by an earlier closing; sales, a
    // return, and a purchase and a sale the day after.
    void fillShop()
    {
        addLedger(QStringLiteral("D1"));
        addItem(QStringLiteral("M1"), QStringLiteral("Metformin"), QStringLiteral("Y"), 35, 10);
        addItem(QStringLiteral("M2"), QStringLiteral("Montelukast"), QStringLiteral("Y"), 40, 10);
        addItem(QStringLiteral("M3"), QStringLiteral("Mebeverine"), QStringLiteral("Y"), 28, 10);
        addItem(QStringLiteral("N1"), QStringLiteral("Gauze roll"), QStringLiteral("N"), 6, 1);
        addItem(QStringLiteral("N2"), QStringLiteral("Crepe bandage"), QStringLiteral("N"), 7, 1);
        addItem(QStringLiteral("C1"), QStringLiteral("Cetirizine"), QStringLiteral("Y"), 0, 10);
        addItem(QStringLiteral("T1"), QStringLiteral("Telmisartan"), QStringLiteral("Y"), 30, 10);
        addItem(QStringLiteral("T2"), QStringLiteral("Tramadol"), QStringLiteral("Y"), 30, 10);
        const QString pu = QStringLiteral("PU");
        const QString credit = QStringLiteral("R");
        const auto in = [](const char *icode, const char *batch, double qty, double rate) {
            return Line{.icode = icode, .batch = batch, .qty = qty, .ri = "R", .rate = rate};
        };
        addBill(QStringLiteral("P1"), pu, credit, on(-60), {in("M1", "B1", 20, 40), in("N1", "", 30, 8)});
        addBill(QStringLiteral("P2"), pu, credit, on(-30), {in("M2", "B5", 6, 45), in("N1", "X", 10, 9)});
        Line freeGoods = in("M1", "B2", 12, 50);
        freeGoods.free = 2;
        freeGoods.discp = 10;
        freeGoods.amt = 450;
        addBill(QStringLiteral("P3"), pu, credit, on(-10), {freeGoods});
        Line later = in("M2", "B4", 10, 47.75);
        later.free = 2;
        later.discp = 2.5;
        later.amt = 372.45;
        later.sno = 2;
        Line first = in("M2", "B4", 10, 47.75);
        first.sno = 1;
        addBill(QStringLiteral("P4"), pu, credit, on(-8), {later, first});
        addBill(QStringLiteral("PU0000440"), pu, credit, on(-12), {in("M3", "B6", 10, 30)});
        addBill(QStringLiteral("PU0000443"), pu, credit, on(-20), {in("M3", "B6", 5, 32)});
        addBill(QStringLiteral("R1"), QStringLiteral("SR"), {}, on(-15), {in("N2", "", 4, 9)});
        addBill(QStringLiteral("P8"), pu, credit, on(-7),
                {in("T1", "B7", 4786, 35.129), in("T2", "B8", 4785, 35.129)});
        test::rows::billtr(QStringLiteral("C1"), QStringLiteral("CO"), QStringLiteral("C1"))
            .date(at(1900, 1, 1))
            .batch("K1")
            .qty(30)
            .rate(8)
            .amt(270)
            .stockMark("R")
            .set({{"purcbillno", "PU0000100"}, {"pickdate", on(-400)}})
            .insert(conn());
        const QString sa = QStringLiteral("SA");
        addBill(QStringLiteral("S1"), sa, {}, on(-5),
                {{.icode = "M1", .batch = "B1", .qty = 8}, {.icode = "N1", .batch = "", .qty = 5}});
        addBill(QStringLiteral("S2"), sa, {}, on(-3), {{.icode = "M2", .batch = "B5", .qty = 6}});
        addBill(QStringLiteral("S3"), sa, {}, on(-4), {{.icode = "C1", .batch = "K1", .qty = 10}});
        addBill(QStringLiteral("P6"), pu, credit, on(1), {in("M1", "B3", 5, 44)});
        addBill(QStringLiteral("S5"), sa, {}, on(1),
                {{.icode = "N1", .batch = "", .qty = 2}, {.icode = "T1", .batch = "B7", .qty = 1}});
    }

    // Every item's stock value under Last Purchase as of the end of the day, by the stock valuation and by
    // the stock in hand's value column.
    static QMap<QString, double> valuation(Connection &c, const QDate &asOn)
    {
        QMap<QString, double> out;
        for (const ValuationRow &r :
             valuateStock({.asOn = asOn, .basis = ValuationBasis::LastPurchase}, &c).rows)
            out.insert(r.icode.toUpper(), r.value);
        return out;
    }
    static QMap<QString, double> inHand(Connection &c, const QDate &asOn)
    {
        QMap<QString, double> out;
        for (const StockLine &l : stockInHand({.asOn = asOn, .method = StockRateMethod::LastPurchase}, &c))
            out.insert(l.icode.toUpper(), l.value);
        return out;
    }
    // Both give every item its worth of the table to the paisa, on the day and the day after.
    void expectWorth(Connection &c)
    {
        for (const bool after : {false, true}) {
            const QDate day = closing.addDays(after ? 1 : 0);
            SCOPED_TRACE(after ? "the day after" : "the closing day");
            const QMap<QString, double> valued = valuation(c, day);
            const QMap<QString, double> listed = inHand(c, day);
            EXPECT_EQ(valued.keys(), listed.keys());
            double total = 0;
            for (const Worth &w : kWorth) {
                const double expected = after ? w.dayAfter : w.onTheDay;
                total += expected;
                EXPECT_NEAR(valued.value(QLatin1String(w.icode), -1), expected, 1e-6) << w.icode;
                EXPECT_NEAR(listed.value(QLatin1String(w.icode), -1), expected, 1e-6) << w.icode;
            }
            EXPECT_EQ(valued.size(), int(std::size(kWorth)));
            EXPECT_NEAR(valueStock(ValuationBasis::LastPurchase, day, &c), total, 1e-6);
            // Bought once at one rate (or carried in at it), the same worth by the average.
            const StockValuationResult average =
                valuateStock({.asOn = day, .basis = ValuationBasis::AverageRate}, &c);
            for (const char *icode : {"T1", "T2"}) {
                const int row = average.rowOf(QLatin1String(icode));
                ASSERT_GE(row, 0) << icode;
                EXPECT_NEAR(average.rows.at(row).value, valued.value(QLatin1String(icode)), 1e-6) << icode;
            }
        }
    }

    // The bill and day M3's batch carries, in the batch table and the batch list.
    void expectM3Purchase(Connection &c)
    {
        SqlResult d =
            c.run(QStringLiteral("select prate, pbillno, purdate from item_Batch_Detail where icode = "
                                 "'M3' and Batchno = 'B6'"));
        ASSERT_TRUE(d.next());
        EXPECT_DOUBLE_EQ(toNumber(d.value(0)), 32);
        EXPECT_EQ(toText(d.value(1)).trimmed().toStdString(), "PU0000440");
        EXPECT_EQ(toDateTime(d.value(2)).date(), closing.addDays(-12));
        d.finish();
        QList<ItemBatch> listed;
        getBatchStock(listed, QStringLiteral("M3"), {}, {}, std::nullopt, &c);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed.first().purchaseBillNo.toStdString(), "PU0000440");
        EXPECT_EQ(listed.first().purchaseDate.date(), closing.addDays(-12));
    }

    // Each opening row's rate, bill, day and amount (to the column's thousandths), "ICODE/BATCH tc rate bill
    // day amount", a line each.
    std::string openingRows(Connection &c)
    {
        QStringList out;
        SqlResult r =
            c.run(QStringLiteral("select icode, codefld1, tc, rate, purcbillno, pickdate, amt from billtr "
                                 "where tc in ('CO', 'IO') order by icode, codefld1"));
        while (r.next())
            out << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                       .arg(toText(r.value(0)).trimmed(), toText(r.value(1)).trimmed(), toText(r.value(2)),
                            QString::number(toNumber(r.value(3))), toText(r.value(4)).trimmed(),
                            r.value(5).isNull()
                                ? QStringLiteral("-")
                                : QString::number(closing.daysTo(toDateTime(r.value(5)).date())),
                            QString::number(toNumber(r.value(6)), 'f', 3));
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

// The year closing into either kind and Close Data carry each item's stock at what it was worth: the
// valuation and the stock in hand of the closing day and the day after give every item what they gave before,
// on both kinds, and the opening rows keep each batch's rate and its latest purchase's bill and day.
TEST_P(CarriedWorthTest, EveryClosingCarriesWhatTheStockWasWorth)
{
    fillShop();
    rebuildBatchDetail(&conn());
    {
        SCOPED_TRACE("before any closing");
        expectWorth(conn());
        expectM3Purchase(conn());
    }

    // The rate is the batch's highest purchase (or the master's, or the carried one's); the bill and day its
    // latest purchase's, days counted from the closing day; the amount what the valuation gave that stock.
    const QStringList carriedByBatch = {
        "C1/K1 CO 8 PU0000100 -400 180.000", "M1/B1 CO 40 P1 -60 450.000",
        "M1/B2 CO 50 P3 -10 450.000",        "M2/B4 CO 47.75 P4 -8 744.900",
        "M3/B6 CO 32 PU0000440 -12 450.000", "N1/ CO 8 P1 -60 225.000",
        "N1/X CO 9 P2 -30 90.000",           "N2/ CO 7  - 28.000",
        "T1/B7 CO 35.129 P8 -7 168127.394",  "T2/B8 CO 35.129 P8 -7 168092.265",
    };
    for (const DbKind newKind : {DbKind::Sqlite, DbKind::Postgres}) {
        SCOPED_TRACE(newKind == DbKind::Sqlite ? "a year closing into SQLite"
                                               : "a year closing into PostgreSQL");
        auto next = Connection::open(freshDatabase(newKind, QStringLiteral("newyear%1").arg(int(newKind))));
        ASSERT_TRUE(YearClosing(conn(), *next).run(closing).done);
        expectWorth(*next);
        expectM3Purchase(*next);
        EXPECT_EQ(openingRows(*next), carriedByBatch.join(QLatin1Char('\n')).toStdString());
    }

    {
        SCOPED_TRACE("Close Data");
        conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                       {QDateTime(closing.addDays(1), QTime(0, 0))});
        ASSERT_TRUE(closeData(conn(), closing).outcome.done);
        expectWorth(conn());
        expectM3Purchase(conn());
        // An item kept without batches carries one row for its batch codes, at its highest purchase rate with
        // its latest purchase's bill and day.
        EXPECT_EQ(
            openingRows(conn()),
            QStringList({"C1/K1 CO 8 PU0000100 -400 180.000", "M1/B1 CO 40 P1 -60 450.000",
                         "M1/B2 CO 50 P3 -10 450.000", "M2/B4 CO 47.75 P4 -8 744.900",
                         "M3/B6 CO 32 PU0000440 -12 450.000", "N1/ IO 9 P2 -30 315.000", "N2/ IO 7  - 28.000",
                         "T1/B7 CO 35.129 P8 -7 168127.394", "T2/B8 CO 35.129 P8 -7 168092.265"})
                .join(QLatin1Char('\n'))
                .toStdString());
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select opbal from item where code = 'N1'")), 35);
    }
}

// Cancelled purchases at higher rates and later days are no purchases of their batch: after their
// cancellation the batch table, the batch list (where a purchase return takes its rate), the last purchase,
// and the opening rows of the year closing into either kind and of Close Data all name the live purchase, its
// rate, bill and day; an item kept without batches carries its live purchase's rate too.
TEST_P(CarriedWorthTest, ACancelledPurchaseIsNoPurchaseOfItsBatch)
{
    addLedger(QStringLiteral("D1"));
    addItem(QStringLiteral("IT06"), QStringLiteral("Itraconazole"), QStringLiteral("Y"), 50, 10);
    addItem(QStringLiteral("IT07"), QStringLiteral("Gauze"), QStringLiteral("N"), 5, 1);
    const QString pu = QStringLiteral("PU");
    const auto in = [](const char *icode, const char *batch, double qty, double rate) {
        return Line{.icode = icode, .batch = batch, .qty = qty, .ri = "R", .rate = rate};
    };
    addBill(QStringLiteral("PU0000280"), pu, QStringLiteral("R"), on(-20),
            {in("IT06", "B62", 20, 59.22), in("IT07", "", 10, 6)});
    addBill(QStringLiteral("PU0000403"), pu, QStringLiteral("R"), on(-5),
            {in("IT06", "B62", 5, 60.62), in("IT07", "", 4, 7.5)});
    addBill(QStringLiteral("PU0000405"), pu, QStringLiteral("R"), on(-4),
            {in("IT06", "B62", 2, 61), in("IT07", "", 1, 8)});
    addBill(QStringLiteral("S1"), QStringLiteral("SA"), {}, on(-3),
            {{.icode = "IT06", .batch = "B62", .qty = 3}, {.icode = "IT07", .batch = "", .qty = 2}});
    // The kept figures as Indexing leaves them, which the cancellations judge and move.
    updItemBalances(true, {}, &conn());
    rebuildBatchDetail(&conn());
    // By the purchase bill's cancel, which marks its lines, and by the cancellation of bills, which zeroes
    // them and leaves their mark.
    ASSERT_EQ(cancelPurchaseBill(QStringLiteral("PU0000403"), TxCode::Purchase,
                                 QStringLiteral("wrong supplier"), &conn())
                  .result,
              CancelOutcome::Cancelled);
    const BillCancellation byBills =
        cancelBill({QStringLiteral("PU0000405"), pu}, QStringLiteral("twice"), &conn());
    ASSERT_EQ(byBills.result, CancelOutcome::Cancelled)
        << test::noticeTexts(byBills.outcome).join(QLatin1Char('|')).toStdString();

    const auto expectBatch = [this](Connection &c) {
        SqlResult d = c.run(QStringLiteral("select prate, pbillno, purdate, qty from item_Batch_Detail where "
                                           "icode = 'IT06' and Batchno = 'B62'"));
        ASSERT_TRUE(d.next());
        EXPECT_DOUBLE_EQ(toNumber(d.value(0)), 59.22);
        EXPECT_EQ(toText(d.value(1)).trimmed().toStdString(), "PU0000280");
        EXPECT_EQ(toDateTime(d.value(2)).date(), closing.addDays(-20));
        EXPECT_DOUBLE_EQ(toNumber(d.value(3)), 17);
        d.finish();
        QList<ItemBatch> listed;
        getBatchStock(listed, QStringLiteral("IT06"), {}, {}, std::nullopt, &c);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_DOUBLE_EQ(listed.first().purchaseRate, 59.22);
        EXPECT_EQ(listed.first().purchaseBillNo.toStdString(), "PU0000280");
        EXPECT_EQ(listed.first().purchaseDate.date(), closing.addDays(-20));
    };
    {
        SCOPED_TRACE("after the cancellation");
        expectBatch(conn());
        rebuildBatchDetail(&conn());
        expectBatch(conn());
        const QHash<QString, LastPurchase> last =
            lastPurchases(closing.addDays(1), TxCode::Purchase, &conn());
        EXPECT_EQ(last.value(QStringLiteral("IT06")).billNo.toStdString(), "PU0000280");
        EXPECT_EQ(last.value(QStringLiteral("IT07")).billNo.toStdString(), "PU0000280");
        // The rate a sale at the last purchase's rate starts from.
        EXPECT_DOUBLE_EQ(getLastRate(QStringLiteral("IT06"), TxCode::Purchase, &conn()), 59.22);
    }
    // 17 and 8 left at the live purchase's rates.
    const std::string carried = "IT06/B62 CO 59.22 PU0000280 -20 1006.740\nIT07/ CO 6 PU0000280 -20 48.000";
    for (const DbKind newKind : {DbKind::Sqlite, DbKind::Postgres}) {
        SCOPED_TRACE(newKind == DbKind::Sqlite ? "a year closing into SQLite"
                                               : "a year closing into PostgreSQL");
        auto next = Connection::open(freshDatabase(newKind, QStringLiteral("newyear%1").arg(int(newKind))));
        ASSERT_TRUE(YearClosing(conn(), *next).run(closing).done);
        EXPECT_EQ(openingRows(*next), carried);
        expectBatch(*next);
    }
    {
        SCOPED_TRACE("Close Data");
        conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                       {QDateTime(closing.addDays(1), QTime(0, 0))});
        ASSERT_TRUE(closeData(conn(), closing).outcome.done);
        EXPECT_EQ(openingRows(conn()),
                  "IT06/B62 CO 59.22 PU0000280 -20 1006.740\nIT07/ IO 6 PU0000280 -20 48.000");
        expectBatch(conn());
    }
}

// The one opening row Close Data carries an item kept without batches in ("IO") is a purchase at its rate:
// a closing after it, with the item bought since at a lower rate, carries the higher rate of the two with the
// later purchase's bill and day, as it does for a batch's "CO" row.
TEST_P(CarriedWorthTest, AnItemsOpeningRowIsAPurchaseAtItsRate)
{
    fillShop();
    conn().execute(QStringLiteral("insert into Split_Date_Setting (IsAutoSplit, DateUpTo) values (0, ?)"),
                   {QDateTime(closing.addDays(4), QTime(0, 0))});
    ASSERT_TRUE(closeData(conn(), closing).outcome.done);
    addBill(QStringLiteral("P7"), QStringLiteral("PU"), QStringLiteral("R"), on(2),
            {{.icode = "N1", .batch = "", .qty = 10, .ri = "R", .rate = 7}});
    const auto n1 = [this](Connection &c) {
        const QStringList rows = QString::fromStdString(openingRows(c)).split(QLatin1Char('\n'));
        for (const QString &r : rows)
            if (r.startsWith(QLatin1String("N1/"))) return r.toStdString();
        return std::string();
    };
    // 33 left of the 35 carried, and 10 bought at 7: 43 worth 7 each under Last Purchase.
    for (const DbKind newKind : {DbKind::Sqlite, DbKind::Postgres}) {
        SCOPED_TRACE(newKind == DbKind::Sqlite ? "a year closing into SQLite"
                                               : "a year closing into PostgreSQL");
        auto next = Connection::open(freshDatabase(newKind, QStringLiteral("later%1").arg(int(newKind))));
        ASSERT_TRUE(YearClosing(conn(), *next).run(closing.addDays(3)).done);
        EXPECT_EQ(n1(*next), "N1/ CO 9 P7 2 301.000");
    }
    ASSERT_TRUE(closeData(conn(), closing.addDays(3)).outcome.done);
    EXPECT_EQ(n1(conn()), "N1/ IO 9 P7 2 301.000");
}

} // namespace

DRAV_DB_TEST_KINDS(CarriedWorthTest);
