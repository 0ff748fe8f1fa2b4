#include "StockFixture.h"

#include "stock/BatchDetail.h"
#include "stock/BatchStock.h"
#include "stock/BillItems.h"
#include "stock/KeptStockInternal.h"
#include "support/Rows.h"

#include "core/AppError.h"

using namespace drav;
using namespace drav::test;

class BatchStockTest : public StockTest {
protected:
    void purchase(const QString &bill, const QString &batch, double qty, double mrp, const QDate &bought,
                  const QDate &expiry = QDate(2027, 6, 1))
    {
        BillItemRow r = row(bill, "PU", "A1", "R", qty, batch, QDateTime(bought, QTime(9, 30)));
        r.mrp = mrp;
        r.packing = 10;
        r.rpack = 180;
        r.rate = 14.75;
        r.expiryDate = expiry.isValid() ? QDateTime(expiry, QTime(0, 0)) : QDateTime();
        r.manufactureDate = QDateTime(QDate(2025, 6, 1), QTime(0, 0));
        save({r});
    }
    QList<ItemBatch> batches(const QString &billNo = {}, std::optional<TxCode> tc = {},
                             const QString &panel = {})
    {
        QList<ItemBatch> out;
        getBatchStock(out, "A1", panel, billNo, tc);
        return out;
    }
};

TEST_P(BatchStockTest, ListsBatchesWithStockAndTheirPurchase)
{
    purchase("P1", "B1", 10, 25, QDate(2024, 4, 1));
    save({row("S1", "SA", "A1", "I", 4, "B1")});
    save({row("P2", "PU", "A1", "R", 3, "B0"), row("P2", "PU", "A1", "R", 2, "BN")});
    save({row("S2", "SA", "A1", "I", 3, "B0"), row("S2", "SA", "A1", "I", 5, "BN")});
    conn().execute("INSERT INTO panelitemrate (panel, icode, rate) VALUES ('PAN1', 'A1', 11.5)");

    QList<ItemBatch> list = batches({}, {}, "PAN1");
    ASSERT_EQ(list.size(), 1); // B0 is empty, BN is negative
    const ItemBatch &b = list.first();
    EXPECT_EQ(b.batchNo, "B1");
    EXPECT_DOUBLE_EQ(b.bal, 6);
    EXPECT_DOUBLE_EQ(b.mrp, 25);
    EXPECT_EQ(b.packing, 10);
    EXPECT_DOUBLE_EQ(b.rpack, 180);
    EXPECT_EQ(b.expiryDate.date(), QDate(2027, 6, 1));
    EXPECT_EQ(b.manufactureDate.date(), QDate(2025, 6, 1));
    EXPECT_EQ(b.purchaseBillNo, "P1");
    EXPECT_DOUBLE_EQ(b.purchaseRate, 14.75);
    EXPECT_EQ(b.purchaseDate, QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    EXPECT_EQ(b.unit, "NOS");
    EXPECT_EQ(b.company, "CIPLA");
    EXPECT_EQ(b.group, "Tablets");
    EXPECT_DOUBLE_EQ(b.panelRate, 11.5);
    EXPECT_EQ(b.sno, 1);

    setTun("syisnegstck", "Y");
    list = batches();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].batchNo, "BN");
    EXPECT_DOUBLE_EQ(list[1].bal, -3);
    EXPECT_EQ(list[1].sno, 2);
    EXPECT_DOUBLE_EQ(list[1].panelRate, 0);
}

TEST_P(BatchStockTest, TheEditedBillLeavesItsOwnRowsOut)
{
    purchase("P1", "B1", 5, 25, QDate(2024, 4, 1));
    save({row("S1", "SA", "A1", "I", 5, "B1")});
    EXPECT_TRUE(batches().isEmpty());
    // Another document with the same number does count.
    save({row("S1", "SR", "A1", "R", 1, "B1")});
    const QList<ItemBatch> list = batches("S1", TxCode::Sale);
    ASSERT_EQ(list.size(), 1);
    EXPECT_DOUBLE_EQ(list.first().bal, 6);
}

TEST_P(BatchStockTest, BatchBoughtTwiceAndLatestFirst)
{
    purchase("P1", "B1", 5, 20, QDate(2024, 1, 1));
    purchase("P2", "B1", 5, 30, QDate(2024, 3, 1));
    purchase("P3", "B2", 5, 40, QDate(2024, 2, 1));
    setTun("syslifodate", "Y");
    const QList<ItemBatch> list = batches();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].batchNo, "B1");
    EXPECT_DOUBLE_EQ(list[0].bal, 10);
    EXPECT_DOUBLE_EQ(list[0].mrp, 30); // from its latest purchase row
    EXPECT_EQ(list[0].packing, 10);
    EXPECT_EQ(list[0].purchaseBillNo, "P2");
    EXPECT_EQ(list[1].batchNo, "B2");

    // The batch detail table gives the same balances on the server.
    setTun("Usetribat", "Y");
    rebuildBatchDetail();
    const QList<ItemBatch> fromTable = batches();
    ASSERT_EQ(fromTable.size(), 2);
    double total = 0;
    for (const ItemBatch &b : fromTable)
        total += b.bal;
    EXPECT_DOUBLE_EQ(total, 15);
}

// The batches come in one order on either kind of database, whatever order the purchases came in: the one
// that expires first first, one of the same day by its batch, one without an expiry last; from the batch
// detail table on the server too.
TEST_P(BatchStockTest, TheBatchThatExpiresFirstComesFirstOnEitherDatabase)
{
    purchase("PU6", "P6", 5, 20, QDate(2024, 1, 1), QDate(2026, 6, 1));
    purchase("PU7", "ZZ", 5, 20, QDate(2024, 1, 2), QDate());
    purchase("PU8", "B1", 5, 20, QDate(2024, 1, 3), QDate(2026, 6, 1));
    purchase("PU9", "P3", 5, 20, QDate(2024, 1, 4), QDate(2026, 1, 1));
    purchase("PU10", "P6", 2, 20, QDate(2024, 1, 5), QDate(2026, 6, 1));
    const auto order = [](const QList<ItemBatch> &list) {
        QStringList out;
        for (const ItemBatch &b : list)
            out << b.batchNo + QLatin1Char(':') + QString::number(b.sno);
        return out;
    };
    const QStringList numbered{"P3:1", "B1:2", "P6:3", "ZZ:4"};
    EXPECT_EQ(order(batches()), numbered);
    setTun("Usetribat", "Y");
    rebuildBatchDetail();
    EXPECT_EQ(order(batches()), numbered);
}

TEST_P(BatchStockTest, AddBatchBalKeepsExpiryOnlyWhenAsked)
{
    QList<ItemBatch> list;
    addBatchBal(list, "A1", "B1", "", "", 4, 0, 0, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), "P1");
    EXPECT_EQ(list.first().sno, 1);
    EXPECT_FALSE(list.first().expiryDate.isValid());
    setTun("syisexpdt", "Y");
    addBatchBal(list, "A1", "B2", "", "", 4, 0, 0, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), "P1");
    EXPECT_EQ(list.last().sno, 2);
    EXPECT_TRUE(list.last().expiryDate.isValid());
}

// A return's list of sold batches keeps one order while the counters go on selling: the batch bought last
// first under syslifodate, otherwise the one that expires first; no sale, to this party or any other,
// moves a batch up. Both kinds.
TEST_P(BatchStockTest, TheSoldBatchesKeepTheirOrderWhateverIsSoldNext)
{
    // B1 was bought last but expires last.
    purchase("P1", "B2", 10, 20, QDate(2024, 2, 1), QDate(2026, 6, 1));
    purchase("P2", "B1", 10, 20, QDate(2024, 3, 1), QDate(2027, 6, 1));
    const auto sale = [this](const QString &bill, const QString &batch, const QString &party, int day) {
        BillItemRow r = row(bill, "SA", "A1", "I", 1, batch, QDateTime(QDate(2024, 5, day), QTime(11, 0)));
        r.acode = party;
        save({r});
    };
    const auto sold = [] {
        QList<ItemBatch> list;
        getSoldBatches(list, "A1", {});
        QStringList out;
        for (const ItemBatch &b : list)
            out << b.batchNo + QLatin1Char(':') + QString::number(b.sno);
        return out;
    };
    sale("S1", "B2", "CASH", 1);
    sale("S2", "B1", "CASH", 2);
    const struct {
        const char *lifo;
        QStringList order;
    } settings[] = {{"N", {"B2:1", "B1:2"}}, {"Y", {"B1:1", "B2:2"}}};
    const struct {
        const char *bill, *batch, *party;
    } next[] = {{"S3", "B2", "CASH"}, {"S4", "B1", "CASH"}, {"S5", "B1", "RAVI"}, {"S6", "B2", "RAVI"}};
    int day = 3;
    for (const auto &n : next) {
        sale(n.bill, n.batch, n.party, day++);
        for (const auto &s : settings) {
            SCOPED_TRACE(std::string(n.bill) + " syslifodate " + s.lifo);
            setTun("syslifodate", s.lifo);
            EXPECT_EQ(sold(), s.order);
        }
    }
}

// A batch carried into the year (its opening row, as the year closing writes it) is listed as bought on the
// bill and day it was last bought on, at its carried rate, and takes its place by that day in the
// last-bought-first order of the sale's list and the return's alike: after the year's purchase, before a
// batch not yet bought. Both kinds.
TEST_P(BatchStockTest, ACarriedBatchIsListedAsBoughtWhenItWas)
{
    rows::billtr("A1", "CO", "A1")
        .date(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        .batch("B1")
        .stockMark("R")
        .qty(10)
        .rate(12)
        .amt(120)
        .set({{"purcbillno", "P0"}, {"pickdate", QDateTime(QDate(2023, 12, 1), QTime(10, 0))}})
        .insert(conn());
    rebuildBatchDetail();
    purchase("P1", "B2", 10, 20, QDate(2024, 4, 2));
    save({row("C1", "PC", "A1", "R", 5, "A0")}); // received on a challan, not yet bought
    setTun("syslifodate", "Y");
    const auto order = [](const QList<ItemBatch> &list) {
        QStringList out;
        for (const ItemBatch &b : list)
            out << b.batchNo;
        return out;
    };
    const QList<ItemBatch> list = batches();
    EXPECT_EQ(order(list), QStringList({"B2", "B1", "A0"}));
    ASSERT_EQ(list.size(), 3);
    EXPECT_DOUBLE_EQ(list[1].bal, 10);
    EXPECT_DOUBLE_EQ(list[1].purchaseRate, 12);
    EXPECT_EQ(list[1].purchaseBillNo, "P0");
    EXPECT_EQ(list[1].purchaseDate, QDateTime(QDate(2023, 12, 1), QTime(0, 0)));

    for (const char *batch : {"A0", "B1", "B2"})
        save({row(QStringLiteral("S") + QLatin1String(batch), "SA", "A1", "I", 1,
                  QString::fromLatin1(batch))});
    QList<ItemBatch> sold;
    getSoldBatches(sold, "A1", {});
    EXPECT_EQ(order(sold), QStringList({"B2", "B1", "A0"}));
}

// An item kept by batch holds its stock in its batches: a document line that moves its stock without
// naming a batch is refused with nothing written, one that names a batch goes in, and after every document
// the item's stock equals the sum of its batches. The item was never sold. Both kinds.
TEST_P(BatchStockTest, AnItemKeptByBatchIsNeverStockedOutsideItsBatches)
{
    conn().execute("UPDATE item SET batchopt = 'Y' WHERE code = 'A1'");
    purchase("P1", "B1", 1020, 25, QDate(2024, 4, 1));
    purchase("P2", "B2", 1010, 25, QDate(2024, 4, 2));
    const auto batchSum = [this] {
        return scalar("SELECT COALESCE(SUM(qty), 0) FROM item_Batch_Detail WHERE icode = 'A1'");
    };
    const struct {
        const char *name, *tc, *ri, *batch;
        double qty;
        bool saved;
    } docs[] = {
        {"sale return without a batch", "SR", "R", "", 4, false},
        {"sale return into a batch", "SR", "R", "B1", 4, true},
        {"stock adjustment in without a batch", "ST", "R", " ", 3, false},
        {"stock adjustment out of a batch", "ST", "I", "B2", 3, true},
        {"challan without a batch", "PC", "R", "", 5, false},
        {"challan into a new batch", "PC", "R", "B3", 5, true},
        {"purchase return without a batch", "PR", "I", "", 2, false},
        {"purchase return from a batch", "PR", "I", "B1", 2, true},
        {"sale without a batch", "SA", "I", "", 1, false},
        {"a cancelled line moves nothing", "SA", "I", "", 0, true},
    };
    double stock = 2030;
    int n = 0;
    for (const auto &d : docs) {
        SCOPED_TRACE(d.name);
        const QString bill = QStringLiteral("D%1").arg(++n);
        BillItemRow r = row(bill, d.tc, "A1", d.ri, d.qty, d.batch);
        if (d.qty == 0) {
            r.qty = 6;
            r.cancelMark = "Y";
        }
        if (d.saved) {
            EXPECT_NO_THROW(save({r}));
            stock += (QLatin1String(d.ri) == "R" ? 1 : -1) * d.qty;
        } else {
            try {
                save({r});
                ADD_FAILURE() << "saved";
            } catch (const AppError &e) {
                EXPECT_EQ(e.message(), "Sorry Batch No Not Blank For Item A1");
            }
            EXPECT_EQ(billtrRows(bill, d.tc), 0);
        }
        EXPECT_DOUBLE_EQ(balance("A1"), stock);
        EXPECT_DOUBLE_EQ(batchSum(), stock);
    }
    // An item not kept by batch takes a line without one.
    EXPECT_NO_THROW(save({row("D99", "SR", "B2", "R", 2)}));
    EXPECT_DOUBLE_EQ(balance("B2"), 2);
}

DRAV_DB_TEST_KINDS(BatchStockTest);
