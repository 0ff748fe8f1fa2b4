/*
 * Checks the plain records behind the billing grid without a database of its own. The first test
 * pins the values a default-built item row starts with. The second follows one column list as it
 * is filled, searched and refused a repeat, then turns to the slots of a bill head and the totals
 * kept by ledger. Its column checks depend on each other, since the index expected for the last
 * column follows from the three added before it.
 */
#include "billing/grid/BillGridColumn.h"
#include "core/AppError.h"
#include "stock/BillItemRow.h"

#include <gtest/gtest.h>

using namespace drav;

TEST(ItemTrRecord, StartsEmptyAndActive)
{
    const BillItemRow r;
    EXPECT_EQ(r.active, "Y");
    EXPECT_TRUE(r.icode.isEmpty() && r.stockMark.isEmpty() && r.cancelMark.isEmpty());
    EXPECT_EQ(r.qty, 0);
    // A single non-zero default among the six tax fields would show in this sum.
    EXPECT_EQ(r.igstPercent + r.cgstPercent + r.sgstPercent + r.igstAmt + r.cgstAmt + r.sgstAmt, 0);
    // A default-built date is invalid, which is how an unset date is told from a real one.
    EXPECT_FALSE(r.date.isValid() || r.expiryDate.isValid() || r.manufactureDate.isValid() ||
                 r.purchaseDate.isValid());
    EXPECT_FALSE(r.isFree);
}

TEST(GridBillRecords, ColumnsHeadsAndLedgerTotals)
{
    const BillGridColumn fresh;
    EXPECT_TRUE(fresh.takesFocus);
    EXPECT_FALSE(fresh.visible || fresh.enabled);

    BillGridColumns cols;
    addGridCol(cols, {.caption = "Item no",
                      .fieldName = "icode",
                      .width = 12,
                      .validHook = "chkitem",
                      .type = "C",
                      .colIndex = 0,
                      .enabled = true,
                      .visible = true,
                      .itemField = "code"});
    addGridCol(cols, {.caption = "Description",
                      .fieldName = "desc",
                      .width = 30,
                      .type = "C",
                      .colIndex = 1,
                      .visible = true,
                      .itemField = "name"});
    addGridCol(cols, {.caption = "Batch",
                      .fieldName = "codefld1",
                      .width = 10,
                      .validHook = "chkbatch",
                      .type = "C",
                      .colIndex = 2,
                      .enabled = true,
                      .visible = true});
    const BillGridColumn &qty = addGridCol(cols, {.caption = "Qty",
                                                  .fieldName = "qty",
                                                  .width = 8,
                                                  .validHook = "chkqty",
                                                  .whenHook = "whenqty",
                                                  .type = "N",
                                                  .colIndex = -1,
                                                  .enabled = true,
                                                  .visible = true});
    // An index of -1 asks for the next place: 0, 1 and 2 are taken, so the column gets 3.
    EXPECT_EQ(qty.colIndex, 3);
    // The lookup ignores case. The assert stops the test on a null result, because the next line
    // reads through the pointer.
    ASSERT_NE(cols.find("QTY"), nullptr);
    EXPECT_EQ(cols.find("QTY")->whenHook, "whenqty");
    // Field names must be unique without regard to case, so "Qty" collides with the "qty" already
    // held.
    EXPECT_THROW(addGridCol(cols, {.caption = "Again",
                                   .fieldName = "Qty",
                                   .width = 8,
                                   .type = "N",
                                   .colIndex = -1,
                                   .enabled = true,
                                   .visible = true}),
                 AppError);

    BillHead head;
    head.amountSlot.let(0);
    EXPECT_EQ(head.amountSlot.get().toInt(), 0);
    QObject box;
    head.percentSlot.set(&box);
    EXPECT_EQ(head.percentSlot.object(), &box);
    // A plain value put in with let replaces the object that set stored, so the slot holds one or
    // the other.
    head.percentSlot.let(12.5);
    EXPECT_FALSE(head.percentSlot.isObject());
    EXPECT_EQ(head.percentSlot.get().toDouble(), 12.5);

    QList<SaleAccountTotal> totals;
    // Ledger names are matched without case: "sales" joins "SALES" for 10 + 15 = 25, while "VAT5"
    // keeps an entry of its own.
    addSaleAcAmount(totals, "SALES", 10);
    addSaleAcAmount(totals, "VAT5", 3);
    addSaleAcAmount(totals, "sales", 15);
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].amt, 25);
}
