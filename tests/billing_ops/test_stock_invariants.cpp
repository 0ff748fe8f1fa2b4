#include "OpsFixture.h"

#include "billing/savedbills/BillCancel.h"
#include "billing/savedbills/BillNumber.h"
#include "stock/BatchDetail.h"
#include "stock/BillItems.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"

#include <functional>

using namespace drav;
using namespace drav::test;

namespace {

class StockInvariants : public OpsTest {
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        // The fixture's items start with balances that no rows explain.
        plantStock([&] {
            conn().execute(QStringLiteral("UPDATE item SET balance = 0, balance2 = 0, balance3 = 0"));
        });
    }
    QStringList table(const QString &sql)
    {
        QStringList out;
        for (const QVariantMap &r : rowsOf(sql)) {
            QStringList f;
            for (const QVariant &v : r) {
                // Numbers alike whichever way the driver hands them over (integer, real or numeric text).
                bool number = false;
                const double d = v.toString().toDouble(&number);
                f << (number ? QString::number(d, 'f', 3) : v.toString().trimmed().toUpper());
            }
            out << f.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    QStringList batches()
    {
        return table(
            QStringLiteral("SELECT icode, Batchno, qty, unit, MRP, packing, rateperpac, Expdate, Mandate, "
                           "grp, manufacture, prate, pbillno, purdate FROM item_Batch_Detail"));
    }
    QStringList balances()
    {
        return table(QStringLiteral("SELECT code, balance, balance2, balance3 FROM item"));
    }
    BillItemRow row(const QString &billNo, const QString &tc, const QString &icode, const QString &ri,
                    double qty, const QString &batch)
    {
        BillItemRow r;
        r.billNo = billNo;
        r.tc = tc;
        r.icode = icode;
        r.stockMark = ri;
        r.qty = qty;
        r.batchNo = batch;
        r.date = QDateTime(QDate(2024, 5, 2), QTime(9, 0));
        r.rate = 11;
        r.mrp = 30;
        return r;
    }
    void post(const QList<BillItemRow> &rows, bool isNew = true, bool affectStock = true)
    {
        saveBillItems(rows, isNew, nullptr, affectStock);
    }
};

} // namespace

// After every operation that writes item rows, the kept balances and batch table equal what their rebuilds
// give from the rows.
TEST_P(StockInvariants, KeptTablesEqualTheirRebuildsAfterEveryOperation)
{
    struct Step {
        const char *name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"purchase saved", [&] { saveBill(QStringLiteral("P1"), QStringLiteral("PU"), 3, false); }},
        {"sale saved", [&] { saveBill(QStringLiteral("S1"), QStringLiteral("SA"), 2, false); }},
        {"sale edited",
         [&] {
             post({row("S1", "SA", "A1", "I", 0.5, "B0"), row("S1", "SA", "C3", "I", 4, "B2")}, false);
         }},
        {"purchase renumbered", [&] { ASSERT_TRUE(changeBillNo(conn(), "P1", "P9", "PU").done); }},
        {"batch bought again", [&] { post({row("P2", "PU", "A1", "R", 6, "B0")}); }},
        {"sale cancelled",
         [&] {
             ASSERT_EQ(cancelBill({"S1", "SA"}, "wrong").result, CancelOutcome::Cancelled);
         }},
        {"purchase cancelled",
         [&] {
             ASSERT_EQ(cancelBill({"P9", "PU"}, "wrong").result, CancelOutcome::Cancelled);
         }},
        {"opening stock",
         [&] {
             post({row("OP", "CO", "B2", "R", 8, "B1"), row("OP", "CO", "B2", "R", 2, "B7")});
         }},
        {"opening stock replaced", [&] { post({row("OP2", "CO", "B2", "R", 5, "B1")}); }},
        {"consignment sale", [&] { post({row("C1", "OS", "A1", "I", 2, "B0")}); }},
        {"posted without stock", [&] { post({row("Z1", "SZ", "C3", "I", 1, "B2")}, true, false); }},
        {"posted again with stock", [&] { post({row("Z1", "SZ", "C3", "I", 1, "B2")}, false, true); }},
        {"bill deleted", [&] { ASSERT_TRUE(deleteBill(conn(), "P2", "PU").done); }},
    };
    for (const Step &step : steps) {
        step.run();
        const QStringList keptBatches = batches();
        const QStringList keptBalances = balances();
        rebuildBatchDetail();
        updItemBalances(true);
        EXPECT_EQ(batches(), keptBatches) << "after " << step.name;
        EXPECT_EQ(balances(), keptBalances) << "after " << step.name;
    }
    // The renumbered purchase is known by its new number.
    EXPECT_EQ(count(QStringLiteral("item_Batch_Detail"), QStringLiteral("pbillno = 'P1'")), 0);
}

DRAV_DB_TEST_KINDS(StockInvariants);
