#include "PostingFixture.h"

#include "accounts/posting/VoucherPosting.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "stock/KeptStockInternal.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

namespace {

constexpr int kLines = 20;

// A sale of 20 items, each bought earlier into batch B1, with its voucher: cash to sale and tax.
class BillSave : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        ensureBatchDetailIndex(conn());
        addLedger(QStringLiteral("CASH"));
        addLedger(QStringLiteral("SALE"));
        addLedger(QStringLiteral("LST"));
        for (int i = 0; i < kLines; ++i)
            test::rows::item(code(i))
                .name(QStringLiteral("Item %1").arg(i))
                .grp("G1")
                .set({{"unit", "NOS"}, {"balance", 0}, {"balance2", 0}, {"balance3", 0}})
                .insert(conn());
        saveBillItems(rows(QStringLiteral("P1"), QStringLiteral("PU"), QStringLiteral("R"), 100), true);
    }
    static QString code(int i) { return QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')); }
    static QList<BillItemRow> rows(const QString &billNo, const QString &tc, const QString &ri, double qty)
    {
        QList<BillItemRow> out;
        for (int i = 0; i < kLines; ++i) {
            BillItemRow r;
            r.billNo = billNo;
            r.tc = tc;
            r.icode = code(i);
            r.batchNo = QStringLiteral("B1");
            r.stockMark = ri;
            r.qty = qty;
            r.rate = 12.5;
            r.amt = qty * 12.5;
            r.date = QDateTime(QDate(2024, 4, 10), QTime(10, 0));
            r.acode = QStringLiteral("CASH");
            out << r;
        }
        return out;
    }
    void saveSale(double qty, bool isNew)
    {
        Transaction tx(conn());
        saveBillItems(rows(QStringLiteral("S1"), QStringLiteral("SA"), QStringLiteral("I"), qty), isNew);
        const double goods = kLines * qty * 12.5;
        QList<Voucher> v{line("S1", "CASH", "D", goods * 1.05, "2024-04-10 10:00:00", "SA"),
                         line("S1", "SALE", "C", goods, "2024-04-10 10:00:00", "SA"),
                         line("S1", "LST", "C", goods * 0.05, "2024-04-10 10:00:00", "SA")};
        for (Voucher &l : v)
            l.billNo = QStringLiteral("S1");
        EXPECT_TRUE(postVoucher(v, {}, QStringLiteral("S1"), QStringLiteral("SA")).isEmpty());
        tx.commit();
    }
    QStringList batchRows()
    {
        QStringList out;
        SqlResult q = conn().run(
            QStringLiteral("select icode, batchno, qty from item_Batch_Detail order by icode, batchno"));
        while (q.next())
            out << q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString().trimmed() +
                       QLatin1Char('|') + QString::number(q.value(2).toDouble());
        return out;
    }
};

// The statements of one new 20-line bill (rows, stock, batch table, voucher, balances; transaction
// control included). The figures are what the save needs today: a rise means per-line work crept back.
TEST_P(BillSave, ATwentyLineBillStaysWithinItsStatementFigure)
{
    const quint64 before = conn().statementCount();
    saveSale(2, true);
    const quint64 used = conn().statementCount() - before;
    EXPECT_LE(used, kind() == DbKind::Sqlite ? 16u : 19u) << used << " statements";

    // And it did all its work: stock, batch table (equal to its rebuild), balances.
    for (int i = 0; i < kLines; ++i)
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select balance from item where code = ?"), {code(i)}), 98);
    const QStringList kept = batchRows();
    EXPECT_EQ(kept.size(), kLines);
    EXPECT_EQ(kept.first(), QStringLiteral("I00|B1|98"));
    rebuildBatchDetail();
    EXPECT_EQ(batchRows(), kept);
    EXPECT_NEAR(balanceOf("CASH"), 525, 0.0005);
    EXPECT_NEAR(balanceOf("SALE"), -500, 0.0005);
    EXPECT_NEAR(balanceOf("LST"), -25, 0.0005);

    // An edit that sells the batches out removes their rows, as the rebuild would.
    saveSale(100, false);
    EXPECT_TRUE(batchRows().isEmpty());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select balance from item where code = ?"), {code(7)}), 0);
    EXPECT_NEAR(balanceOf("CASH"), 26250, 0.0005);
}

} // namespace

DRAV_DB_TEST_KINDS(BillSave);
