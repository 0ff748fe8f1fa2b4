/*
 * Orders are saved, edited, refused and browsed through the purchase order functions, without a
 * form, and the outcome is read back by plain SQL as well as by loadPurchaseOrder. The order
 * number comes from a stored counter, so most tests check the counter beside the rows: it may move
 * only when an order is really saved. A failed save must leave header, lines and counter as they
 * were. The totals at the end are pure arithmetic and need no database.
 */
#include "OrdersFixture.h"

#include "admin/settings/EditLock.h"
#include "core/AppError.h"
#include "core/rights/Rights.h"
#include "core/startup/Prepare.h"

using namespace drav;

namespace {

class PurchaseOrderTest : public OrdersTest {};

TEST_P(PurchaseOrderTest, FirstOrderTakesTheFirstNumberAndWritesHeaderAndLine)
{
    // The amount is quantity times rate as text with two decimals, and a zero quantity still gives
    // "0.00", not an empty text.
    EXPECT_EQ(orderLineAmountText(3, 2.5), QStringLiteral("7.50"));
    EXPECT_EQ(orderLineAmountText(0, 2.5), QStringLiteral("0.00"));
    PurchaseOrder o = order(QStringLiteral("V1"), {line("A1", 3, 2.5)});
    o.billdesc = QStringLiteral("call before delivery");
    EXPECT_EQ(saveNew(o), QStringLiteral("PO000001"));
    EXPECT_EQ(counterValue(), QStringLiteral("PO000001"));

    // The header is read by SQL, so a fault shared by saving and loading cannot hide. Codes are
    // trimmed because the database may hand them back padded with blanks.
    auto q = conn().run(
        QStringLiteral("SELECT tc, RI, amt, isfinal, acode, billdesc FROM orderm WHERE billno = ?"),
        {QStringLiteral("PO000001")});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("PE"));
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("O"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 7.5);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("V1"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("call before delivery"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT sno FROM ordertr WHERE billno = 'PO000001'")), 1);

    const auto loaded = loadPurchaseOrder(QStringLiteral("PO000001"), &conn());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->odate, QDate(2026, 4, 1));
    ASSERT_EQ(loaded->lines.size(), 1);
    EXPECT_EQ(loaded->lines[0].icode, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(loaded->lines[0].amt, 7.5);
}

TEST_P(PurchaseOrderTest, EditRenumbersTheKeptLinesAndLeavesUnwrittenColumns)
{
    const QString no =
        saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1), line("B1", 2, 1), line("C1", 3, 1),
                                             line("D1", 4, 1), line("E1", 5, 1)}));
    // pbillno is set behind the order's back. It survives only if an edit updates the header row
    // in place; deleting and inserting it again would lose the value.
    conn().execute(QStringLiteral("UPDATE orderm SET pbillno = 'KEEP' WHERE billno = ?"), {no});

    PurchaseOrder edited = *loadPurchaseOrder(no, &conn());
    edited.lines[1].icode.clear(); // blanked rows
    edited.lines[3].icode = QStringLiteral("  ");
    for (int round = 0; round < 2; ++round) { // a second save updates again, same lines
        const OrderSaveOutcome out = savePurchaseOrder(edited, false, &conn());
        ASSERT_TRUE(out.saved) << out.refusal.toStdString();
    }
    auto q = conn().run(QStringLiteral("SELECT sno, icode FROM ordertr WHERE billno = ? ORDER BY sno"), {no});
    QStringList got;
    while (q.next())
        got << q.value(0).toString() + q.value(1).toString().trimmed();
    EXPECT_EQ(got, (QStringList{"1A1", "2C1", "3E1"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm WHERE pbillno = 'KEEP'")), 1);
    EXPECT_EQ(counterValue(), QStringLiteral("PO000001"));
}

TEST_P(PurchaseOrderTest, FailingLineInsertKeepsThePreviousVersionAndTheCounter)
{
    const QString no = saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1), line("B1", 2, 1)}));
    // A third line repeating the second's item is refused by the database.
    conn().execute(QStringLiteral("CREATE UNIQUE INDEX test_one_item ON ordertr (billno, icode)"));
    // Drops statements prepared before the index was created, so that the saves below run against
    // the changed table.
    conn().clearStatementCache();

    PurchaseOrder edited = *loadPurchaseOrder(no, &conn());
    // The first two lines are acceptable and the third breaks the index, so the save fails
    // halfway. The old lines A1 and B1 can only still be there if the whole save is undone.
    edited.lines = {line("C1", 1, 1), line("D1", 1, 1), line("D1", 1, 1)};
    EXPECT_THROW(savePurchaseOrder(edited, false, &conn()), AppError);
    const auto kept = loadPurchaseOrder(no, &conn());
    ASSERT_EQ(kept->lines.size(), 2);
    EXPECT_EQ(kept->lines[1].icode, QStringLiteral("B1"));

    // The same failure for a new order: its header must go, and the counter must still read
    // PO000001 though the save had to number the order.
    PurchaseOrder fresh = order(QStringLiteral("V2"), {line("A1", 1, 1), line("B1", 1, 1), line("B1", 1, 1)});
    EXPECT_THROW(savePurchaseOrder(fresh, true, &conn()), AppError);
    EXPECT_EQ(counterValue(), QStringLiteral("PO000001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm")), 1);
}

TEST_P(PurchaseOrderTest, NumbersAreDistinctAcrossConnectionsAndSkipTakenOnes)
{
    // One order is saved over each connection, so a number drawn on one must be seen by the other.
    auto second = openSecond();
    const OrderSaveOutcome a =
        savePurchaseOrder(order(QStringLiteral("V1"), {line("A1", 1, 1)}), true, second.get());
    const QString b = saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1)}));
    ASSERT_TRUE(a.saved);
    EXPECT_NE(a.billno, b);

    // An indent already holds the next number: the order passes over it.
    conn().execute(QStringLiteral(
        "INSERT INTO orderm (billno, acode, amt, ramt, TC) VALUES ('PO000003', 'V1', 0, 0, 'IN')"));
    // The order table's numbers are shared with other kinds of document, so PO000003 is passed
    // over although it is an indent. An order without lines is accepted and writes a header only.
    EXPECT_EQ(saveNew(order(QStringLiteral("V1"), {})), QStringLiteral("PO000004"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ordertr WHERE billno = 'PO000004'")), 0);
}

TEST_P(PurchaseOrderTest, RefusalsWriteNothing)
{
    // adding chooses between a new order and an edit, and only an edit needs billno. editLocked
    // sets the stop on editing and, with it, the right to change orders.
    struct Case {
        const char *name;
        QString vendor;
        bool adding;
        QString billno;
        UserLevel level;
        bool editLocked;
        QString message;
    };
    const QList<Case> cases = {
        {"blank vendor",
         QStringLiteral(" "),
         true,
         {},
         UserLevel::Manager,
         false,
         QStringLiteral("Cannot leave the client field blank")},
        {"edit without number",
         QStringLiteral("V1"),
         false,
         {},
         UserLevel::Manager,
         false,
         QStringLiteral("Cannot leave the Bill No. field blank")},
        {"user without the right",
         QStringLiteral("V1"),
         true,
         {},
         UserLevel::User,
         false,
         QStringLiteral("Sorry you are not allowed this Transaction")},
        {"editing stopped, for a user who may change orders", QStringLiteral("V1"), false,
         QStringLiteral("PO000009"), UserLevel::User, true, QStringLiteral("No Editing of bill is allwed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Level, rights and lock are set again for each case, as they are kept outside the order
        // and would otherwise carry over.
        app().userLevel = c.level;
        // PURMOD is granted in the locked case so that the refusal can only come from the lock;
        // without the right, the user would be turned away for another reason.
        saveTransRights(conn(), app().userName,
                        c.editLocked ? QSet<QString>{QStringLiteral("PURMOD")} : QSet<QString>{});
        saveStopEdit(conn(), c.editLocked);
        PurchaseOrder o = order(c.vendor, {line("A1", 1, 1)});
        o.billno = c.billno;
        const OrderSaveOutcome out = savePurchaseOrder(o, c.adding, &conn());
        EXPECT_FALSE(out.saved);
        EXPECT_EQ(out.refusal, c.message);
    }
    // The lock and the user level are put back once the cases are done. The counter at PO000000
    // then shows that no refusal used up a number.
    saveStopEdit(conn(), false);
    app().userLevel = UserLevel::Manager;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM orderm")), 0);
    EXPECT_EQ(counterValue(), QStringLiteral("PO000000"));
}

TEST_P(PurchaseOrderTest, BrowsingFollowsNumberOrder)
{
    for (int i = 0; i < 3; ++i)
        saveNew(order(QStringLiteral("V1"), {line("A1", 1, 1)}));
    EXPECT_EQ(firstPurchaseOrderNo(&conn()), QStringLiteral("PO000001"));
    // The flag is true for the next number and false for the one before. Past either end the
    // answer is an empty string, and from an empty number "next" leads to the first order.
    EXPECT_EQ(neighbourPurchaseOrderNo(QStringLiteral("PO000002"), true, &conn()),
              QStringLiteral("PO000003"));
    EXPECT_EQ(neighbourPurchaseOrderNo(QStringLiteral("PO000002"), false, &conn()),
              QStringLiteral("PO000001"));
    EXPECT_EQ(neighbourPurchaseOrderNo(QStringLiteral("PO000003"), true, &conn()), QString());
    EXPECT_EQ(neighbourPurchaseOrderNo(QString(), true, &conn()), QStringLiteral("PO000001"));
    EXPECT_EQ(neighbourPurchaseOrderNo(QString(), false, &conn()), QString());
    EXPECT_FALSE(loadPurchaseOrder(QStringLiteral("PO000099"), &conn()));
}

DRAV_DB_TEST_KINDS(PurchaseOrderTest);

// The tax is worked out on the sum of the lines that have an item, then rounded if asked, and the
// net adds the rounded tax to the sum of all lines.
TEST(OrderTotals, TaxOnTheWholeOrder)
{
    struct Case {
        const char *name;
        QList<PurchaseOrderLine> lines;
        double percent;
        bool round;
        QString taxText;
        double net;
    };
    const auto l = [](const char *code, double amt) {
        return PurchaseOrderLine{.icode = code, .qty = 1, .amt = amt};
    };
    // Halves go to the even number: 5% of 250 is 12.5 and becomes 12, net 262, while 5% of 270 is
    // 13.5 and becomes 14, net 284. In the last case the tax is 10% of 100, not of 200, yet the
    // net is 200 + 10 = 210. Rounding also changes the text from two decimals to none.
    const QList<Case> cases = {
        {"five percent", {l("A1", 100), l("B1", 150)}, 5, false, QStringLiteral("12.50"), 262.5},
        {"half rounds down to even", {l("A1", 250)}, 5, true, QStringLiteral("12"), 262},
        {"half rounds up to even", {l("A1", 270)}, 5, true, QStringLiteral("14"), 284},
        {"quarter rounds down", {l("A1", 245)}, 5, true, QStringLiteral("12"), 257},
        {"empty grid", {}, 5, false, QStringLiteral("0.00"), 0},
        {"empty grid rounded", {}, 5, true, QStringLiteral("0"), 0},
        {"line without item bears no tax",
         {l("A1", 100), l("", 100)},
         10,
         false,
         QStringLiteral("10.00"),
         210},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OrderTotals t = orderTotals(c.lines, c.percent, c.round);
        EXPECT_EQ(t.taxText, c.taxText);
        EXPECT_DOUBLE_EQ(t.net, c.net);
    }
    // qty adds up the quantities, 1 + 1, and not the amounts 2 and 3.
    EXPECT_DOUBLE_EQ(orderTotals({l("A1", 2), l("B1", 3)}, 0, false).qty, 2);
}

} // namespace
