/*
 * Posts small dated documents for a few items and checks what the stock queries work out from
 * them: stock at a moment, quantity returned against a bill, quantity of one account, and item
 * lists. Expected figures are receipts less issues, so each follows from the rows saved just above
 * it. Where a test needs marks that a save does not leave, it plants them by SQL after the saves,
 * because the update only reaches rows already stored. Several tests reuse one request object, so
 * a field set for one check stays in force for the next.
 */
#include "StockFixture.h"

#include "core/AppError.h"
#include "stock/ItemBalance.h"
#include "stock/KeptStockInternal.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"
#include "stock/TempItem.h"
#include "support/Rows.h"

using namespace drav;
using namespace drav::test;

class StockAsOnTest : public StockTest {
protected:
    // One fixed month, so tests order their rows by day and time alone.
    static QDateTime at(int day, int h, int m, int s = 0)
    {
        return QDateTime(QDate(2024, 4, day), QTime(h, m, s));
    }
    // Leaves the batch, bill and account fields at their defaults, so the figure covers all
    // batches of A1.
    double stock(const QDateTime &asOn, bool keepTime = false, bool dayBefore = false)
    {
        StockAsOnQuery q;
        q.icode = "A1";
        q.asOn = asOn;
        q.keepTime = keepTime;
        q.dayBefore = dayBefore;
        return getStockAsOn(q).qty;
    }
};

TEST_P(StockAsOnTest, TheDayEndsAtTheNextMidnight)
{
    save({row("P1", "PU", "A1", "R", 10, "B1", at(10, 9, 0))});
    save({row("S1", "SA", "A1", "I", 1, "B1", at(10, 23, 59, 30))});
    // Midnight exactly belongs to the day it starts. The 10th therefore gives 10 - 1 = 9; a limit
    // that included midnight would give 7.
    save({row("S2", "SA", "A1", "I", 2, "B1", at(11, 0, 0))});
    save({row("S3", "SA", "A1", "I", 3, "B2", at(11, 14, 0))});
    EXPECT_DOUBLE_EQ(stock(at(10, 8, 0)), 9);        // the whole day, whatever the time
    EXPECT_DOUBLE_EQ(stock(at(11, 14, 0), true), 7); // before 14:00 of that day
    EXPECT_DOUBLE_EQ(stock(at(11, 14, 1), true), 4);
    EXPECT_DOUBLE_EQ(stock(at(11, 8, 0), false, true), 9); // end of the previous day
    EXPECT_DOUBLE_EQ(stock(at(30, 0, 0)), 4);

    StockAsOnQuery q;
    // The rows are stored under "A1"; the 7 found below shows that the case of the code does not
    // matter.
    q.icode = "a1";
    q.asOn = at(30, 0, 0);
    q.batch1 = "B1";
    q.batch2 = "X"; // the third field, "@#", stops the filter after the second
    EXPECT_DOUBLE_EQ(getStockAsOn(q).qty, 0);
    q.batch2 = "@#";
    q.batch3 = "ignored";
    // Only B1 filters now: 10 - 1 - 2 = 7, with S3 left out because it is in B2.
    EXPECT_DOUBLE_EQ(getStockAsOn(q).qty, 7);
    q.skipBillNo = "S2";
    q.skipTc = "SA";
    EXPECT_DOUBLE_EQ(getStockAsOn(q).qty, 9);
    q.batch1 = "";
    // An empty batch is still a filter, unlike "@#". No row here lacks a batch, so nothing is
    // counted.
    EXPECT_DOUBLE_EQ(getStockAsOn(q).qty, 0);
    q.batch1 = "@#";
    // The extra condition is added to the filters already set; S2 is still skipped, and only the
    // purchase of 10 passes.
    q.extra = {"tc = ?", {"PU"}};
    EXPECT_DOUBLE_EQ(getStockAsOn(q).qty, 10);

    // A mark as an older program left it, out of the posting's step.
    plantStock([&] { conn().execute("UPDATE billtr SET notIncludeinStockHand = 1 WHERE billno = 'S3'"); });
    // The marked row's issue of 3 drops out: 10 - 1 - 2 = 7.
    EXPECT_DOUBLE_EQ(stock(at(30, 0, 0)), 7);
    StockAsOnQuery byAccount;
    byAccount.icode = "A1";
    byAccount.asOn = at(30, 0, 0);
    byAccount.account = "CASH";
    // Asked by account, the marked row counts again: 10 - 1 - 2 - 3 = 4.
    EXPECT_DOUBLE_EQ(getStockAsOn(byAccount).qty, 4);
}

// An item kept without batches has no batch in its rows (Null); a blank batch field, as such an item's line
// carries it, counts them, however the blank comes.
TEST_P(StockAsOnTest, ABlankBatchCountsTheRowsKeptWithoutOne)
{
    save({row("P1", "PU", "A1", "R", 10, QString(), at(10, 9, 0))});
    save({row("S1", "SA", "A1", "I", 3, QString(), at(11, 9, 0))});
    save({row("P2", "PU", "A1", "R", 5, "B1", at(10, 9, 0))});
    // Qt tells a null string from an empty one, so both are tried. Each gives 10 - 3 = 7, without
    // the 5 in B1.
    for (const QString &blank : {QString(), QStringLiteral("")}) {
        StockAsOnQuery q;
        q.icode = "A1";
        q.asOn = at(30, 0, 0);
        q.batch1 = blank;
        EXPECT_DOUBLE_EQ(getStockAsOn(q).qty, 7) << (blank.isNull() ? "null" : "empty");
    }
}

TEST_P(StockAsOnTest, ReturnedQuantityAgainstASale)
{
    // S1 itself is not saved: returns are found by the bill number they carry in againstBill.
    auto ret = [&](const QString &bill, const QString &tc, const QString &ri, double qty,
                   const QString &cancel = {}) {
        BillItemRow r = row(bill, tc, "A1", ri, qty);
        r.againstBill = "S1";
        r.cancelMark = cancel;
        save({r});
    };
    EXPECT_DOUBLE_EQ(getReturnedQty("A1", "S1", {}, {}), 0);
    ret("R1", "SR", "R", 2);
    ret("R2", "ST", "R", 3);
    ret("R3", "SR", "R", 4, "Y");
    ret("R4", "SR", "X", 9);
    // 2 + 3 = 5: both return codes count, while the cancelled 4 and the 9 marked "X" do not.
    EXPECT_DOUBLE_EQ(getReturnedQty("A1", "S1", {}, {}), 5);
    // A bill is left out only when number and code both match. R2 is a refund, so its 3 goes here,
    // but asking for R2 as a return removes nothing.
    EXPECT_DOUBLE_EQ(getReturnedQty("A1", "S1", "R2", TxCode::SaleRefund), 2);
    EXPECT_DOUBLE_EQ(getReturnedQty("A1", "S1", "R2", TxCode::SaleReturn), 5);
}

TEST_P(StockAsOnTest, QuantityOfAnAccount)
{
    // The opening quantity is an ordinary row with a very early date, so it falls before any day
    // asked for.
    BillItemRow opening = row("PO1", "PO", "A1", "R", 20, {}, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    opening.acode = "VEND";
    save({opening});
    BillItemRow bought = row("P1", "PU", "A1", "R", 5, {}, at(10, 10, 0));
    bought.acode = "VEND";
    BillItemRow back = row("P2", "PR", "A1", "I", 2, {}, at(12, 10, 0));
    back.acode = "VEND";
    save({bought});
    save({back});
    // Marks as an older program left them.
    plantStock([&] { conn().execute("UPDATE billtr SET \"cancel\" = NULL"); });
    // 20 + 5 = 25, and the return of the 12th makes it 23 below. A Null cancel mark has to read as
    // not cancelled; a plain SQL comparison with Null would drop these rows.
    EXPECT_DOUBLE_EQ(getItemQtyAsOn("A1", at(11, 0, 0), false, "VEND", false, false), 25);
    EXPECT_DOUBLE_EQ(getItemQtyAsOn("A1", at(30, 0, 0), false, "VEND", false, false), 23);
    EXPECT_DOUBLE_EQ(getItemQtyAsOn("A1", at(30, 0, 0), false, "OTHER", false, false), 0);
}

// By the bill's sale account a row that came in on a challan ("O") is that account's issue; by the row's
// own account it does not count.
TEST_P(StockAsOnTest, QuantityByTheBillsAccountCountsChallanRowsAsIssues)
{
    // The sale account is kept on the bill, not on its rows, so the bill must exist for the first
    // query to find them.
    rows::bill("S1", "SA").date(at(10, 9, 0)).set("saleac", "SALES1").insert(conn());
    save({row("S1", "SA", "A1", "I", 3, {}, at(10, 9, 0)), row("S1", "SA", "A1", "O", 2, {}, at(10, 9, 0))});
    EXPECT_DOUBLE_EQ(getItemQtyAsOn("A1", at(30, 0, 0), false, "SALES1", true, false), -5);
    EXPECT_DOUBLE_EQ(getItemQtyAsOn("A1", at(30, 0, 0), false, "CASH", false, false), -3);
    EXPECT_DOUBLE_EQ(getItemQtyAsOn("A1", at(9, 0, 0), false, "SALES1", true, false), 0);
    EXPECT_FALSE(isOpdVkStrOn());
    // The earlier answer must not stick: the option counts at the next call, in lower case too.
    setTun("syopdVKStr", "y");
    EXPECT_TRUE(isOpdVkStrOn());
}

TEST_P(StockAsOnTest, ItemListsCurrentAsOfADateAndPerConnection)
{
    addItem("C3", "G2");
    save({row("P1", "PU", "A1", "R", 10, {}, at(10, 9, 0)), row("P1", "PU", "C3", "R", 4, {}, at(10, 9, 0))});
    save({row("S1", "SA", "A1", "I", 3, {}, at(20, 9, 0))});

    TempItemRequest now;
    now.orderColumn = "code";
    // B2 has no stock and is left out by default, which leaves A1 and C3.
    Recordset rs = fillTempItem(now);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text("code").trimmed(), "A1");
    EXPECT_DOUBLE_EQ(rs.number("balance"), 7);
    EXPECT_DOUBLE_EQ(rs.number("purcstval"), 56);

    TempItemRequest then;
    then.asOn = at(15, 0, 0);
    then.groups = {"G1"};
    rs = fillTempItem(then);
    // The 15th is before the sale, so A1 still has 10; C3 is in G2 and B2 is at zero.
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_DOUBLE_EQ(rs.number("balance"), 10);
    EXPECT_DOUBLE_EQ(balance("A1", "tmpbal"), 0); // nothing written into the shared item table

    // Another PC's work table is its own.
    auto other = openSecond();
    // On the 5th A1 had no stock, so a shared work table would lose the 10 checked next.
    updItemBalances(false, at(5, 0, 0), other.get());
    EXPECT_EQ(scalar("SELECT tmpbal FROM tempitembal WHERE code = 'A1'"), 10);

    TempItemRequest all;
    all.showZero = true;
    all.orderColumn = "balance";
    all.descending = true;
    // With zero balances shown, B2 joins A1 and C3.
    EXPECT_EQ(fillTempItem(all).recordCount(), 3);
    all.orderColumn = "balance; drop table item";
    EXPECT_THROW(fillTempItem(all), AppError);

    TempItemRequest account;
    account.account = "CASH";
    account.asOn = at(30, 0, 0);
    rs = fillTempItem(account);
    EXPECT_EQ(rs.recordCount(), 2);
}

DRAV_DB_TEST_KINDS(StockAsOnTest);
