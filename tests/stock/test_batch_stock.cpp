#include "StockFixture.h"

#include "stock/BatchDetail.h"
#include "stock/BatchStock.h"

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

DRAV_DB_TEST_KINDS(BatchStockTest);
