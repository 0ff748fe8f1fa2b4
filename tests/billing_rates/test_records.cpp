#include "billing/records/GridBill.h"
#include "core/AppError.h"
#include "stock/ItemTr.h"

#include <gtest/gtest.h>

using namespace drav;

TEST(ItemTrRecord, StartsEmptyAndActive)
{
    const itemtr r;
    EXPECT_EQ(r.active, "Y");
    EXPECT_TRUE(r.icode.isEmpty() && r.RI.isEmpty() && r.cancitem.isEmpty());
    EXPECT_EQ(r.Qty, 0);
    EXPECT_EQ(r.igstper + r.cgstper + r.sgstper + r.igstamt + r.cgstamt + r.sgstamt, 0);
    EXPECT_FALSE(r.idate.isValid() || r.expirydt.isValid() || r.manufactdt.isValid() || r.PDATE.isValid());
    EXPECT_FALSE(r.ISFREE);
}

TEST(GridBillRecords, ColumnsHeadsAndLedgerTotals)
{
    const GridBill fresh;
    EXPECT_TRUE(fresh.hasfocus);
    EXPECT_FALSE(fresh.VISIBLE || fresh.colenable);

    GridBillList cols;
    addGridCol(cols, "Item no", "icode", 12, "chkitem", "", "C", 0, true, true, "code");
    addGridCol(cols, "Description", "desc", 30, "", "", "C", 1, false, true, "name");
    addGridCol(cols, "Batch", "codefld1", 10, "chkbatch", "", "C", 2, true, true);
    const GridBill &qty = addGridCol(cols, "Qty", "qty", 8, "chkqty", "whenqty", "N", -1, true, true);
    EXPECT_EQ(qty.ColIndex, 3);
    ASSERT_NE(cols.find("QTY"), nullptr);
    EXPECT_EQ(cols.find("QTY")->cwhen, "whenqty");
    EXPECT_THROW(addGridCol(cols, "Again", "Qty", 8, "", "", "N", -1, true, true), AppError);

    billhd head;
    head.cntAmt.let(0);
    EXPECT_EQ(head.cntAmt.get().toInt(), 0);
    QObject box;
    head.cntPerc.set(&box);
    EXPECT_EQ(head.cntPerc.object(), &box);
    head.cntPerc.let(12.5);
    EXPECT_FALSE(head.cntPerc.isObject());
    EXPECT_EQ(head.cntPerc.get().toDouble(), 12.5);

    QList<itemsaleac> totals;
    addSaleAcAmount(totals, "SALES", 10);
    addSaleAcAmount(totals, "VAT5", 3);
    addSaleAcAmount(totals, "sales", 15);
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].amt, 25);
}
