/*
 * Checks how much of a vendor's purchase orders is still to come. Orders are saved through the
 * fixture, receive plants bill rows that name an order, and pendingOrderLines sets the two against
 * each other. The tests cover which receipts count, which orders are left out, how lines of one
 * item are joined, and the sort order. pendingFor shortens the result to texts such as PO000001 A1
 * 6, so that whole lists can be compared.
 */
#include "OrdersFixture.h"

#include "purchase/orders/PendingOrders.h"
#include "support/Rows.h"

using namespace drav;

namespace {

class PendingOrdersTest : public OrdersTest {
protected:
    // A purchase bill row received against an order.
    void receive(const QString &vendor, const QString &orderNo, const QString &icode, double qty,
                 const QString &tc = QStringLiteral("PU"))
    {
        test::rows::billtr("B1", tc, icode)
            .acode(vendor)
            .qty(qty)
            .rate(1)
            .set("orderno", orderNo)
            .date(QDateTime(QDate(2026, 4, 2), QTime(0, 0)))
            .insert(conn());
    }
    QStringList pendingFor(const QString &vendor)
    {
        QStringList out;
        for (const PendingOrderLine &l : pendingOrderLines(vendor, &conn()))
            out << l.orderNo + QLatin1Char(' ') + l.icode + QLatin1Char(' ') + plain(l.pending);
        return out;
    }
    // Twelve significant digits, because the default of six would round a quantity such as
    // 123456.7 to 123457.
    static QString plain(double x) { return QString::number(x, 'g', 12); }
};

TEST_P(PendingOrdersTest, ReceiptsAgainstAnOrderLine)
{
    struct Case {
        const char *name;
        double ordered;
        QList<double> received;
        QStringList pending;
    };
    // An empty pending list means the line is not returned at all: 12 received against 10 gives no
    // entry, not one of -2.
    const QList<Case> cases = {
        {"two identical receipts both count", 10, {5, 5}, {}},
        {"partly received", 10, {4}, {"PO000001 A1 6"}},
        {"over received", 10, {12}, {}},
        {"fractions", 1.5, {0.5}, {"PO000001 A1 1"}},
        {"large quantities", 40000, {0.5}, {"PO000001 A1 39999.5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("DELETE FROM orderm"));
        conn().execute(QStringLiteral("DELETE FROM ordertr"));
        plantStock([&] { conn().execute(QStringLiteral("DELETE FROM billtr")); });
        // Sets the counter back so that the order saved next is again PO000001, the number used by
        // the receipts and the expected texts.
        conn().execute(QStringLiteral("UPDATE ccounter SET cvalue = 'PO000000' WHERE code = 'PRO'"));
        saveNew(order(QStringLiteral("V1"), {line("A1", c.ordered, 2)}));
        for (double r : c.received)
            receive(QStringLiteral("V1"), QStringLiteral("PO000001"), QStringLiteral("A1"), r);
        EXPECT_EQ(pendingFor(QStringLiteral("V1")), c.pending);
    }
}

TEST_P(PendingOrdersTest, OnlyTheVendorsOwnPurchasesAgainstOpenPurchaseOrdersCount)
{
    saveNew(order(QStringLiteral("V1"), {line("B1", 10, 5), line("A1", 4, 1), line("B1", 3, 6)}));
    receive(QStringLiteral("V1"), QString(), QStringLiteral("A1"), 1); // no order number
    receive(QStringLiteral("V1"), QStringLiteral("PO000001"), QStringLiteral("A1"), 1,
            QStringLiteral("SA"));                                                       // not a purchase
    receive(QStringLiteral("V2"), QStringLiteral("PO000001"), QStringLiteral("A1"), 1);  // another vendor
    receive(QStringLiteral("V1"), QStringLiteral("po000001 "), QStringLiteral("b1"), 2); // case and blanks

    PurchaseOrder finalised = order(QStringLiteral("V1"), {line("C1", 5, 1)});
    finalised.isFinal = true;
    saveNew(finalised);
    // Written by hand, since saveNew goes through the purchase order save; the IN type must keep
    // this order out of the list.
    conn().execute(QStringLiteral(
        "INSERT INTO orderm (billno, acode, amt, ramt, TC) VALUES ('IN000001', 'V1', 0, 0, 'IN')"));
    conn().execute(QStringLiteral("INSERT INTO ordertr (billno, acode, icode, rate, qty, amt, RI, tc) "
                                  "VALUES ('IN000001', 'V1', 'D1', 1, 5, 5, 'O', 'IN')"));

    // A1 keeps its full 4, as none of its three receipts counts. B1 has 10 + 3 ordered and 2
    // received, so 11 is pending. C1 of the final order and D1 of the IN order are missing, which
    // leaves two lines.
    const QList<PendingOrderLine> lines = pendingOrderLines(QStringLiteral("V1"), &conn());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].icode, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(lines[0].pending, 4);
    EXPECT_EQ(lines[0].iname, QStringLiteral("Item A1"));
    EXPECT_EQ(lines[0].orderDate.date(), QDate(2026, 4, 1));
    // Two lines of one item: both quantities pending, the last line's quantity and rate shown.
    EXPECT_EQ(lines[1].icode, QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(lines[1].pending, 11);
    EXPECT_DOUBLE_EQ(lines[1].orderQty, 3);
    EXPECT_DOUBLE_EQ(lines[1].rate, 6);

    // The converted order takes the pending 11 as its quantity, not the 3 shown as ordered.
    const PendOrder p = toPendOrder(lines[1]);
    EXPECT_EQ(p.orderNo, QStringLiteral("PO000001"));
    EXPECT_DOUBLE_EQ(p.qty, 11);
    EXPECT_DOUBLE_EQ(p.rate, 6);
    EXPECT_TRUE(pendingOrderLines(QString(), &conn()).isEmpty());
}

TEST_P(PendingOrdersTest, MissingItemShowsItsCodeAndOrdersComeInNumberOrder)
{
    // ZZ9 is not among the fixture's items, yet the order saves and the line is listed with the
    // code in place of a name. Within the second order A1 comes before B1, although B1 was entered
    // first.
    saveNew(order(QStringLiteral("V1"), {line("ZZ9", 2, 1)}));
    saveNew(order(QStringLiteral("V1"), {line("B1", 1, 1), line("A1", 1, 1)}));
    EXPECT_EQ(pendingFor(QStringLiteral("V1")),
              (QStringList{"PO000001 ZZ9 2", "PO000002 A1 1", "PO000002 B1 1"}));
    EXPECT_EQ(pendingOrderLines(QStringLiteral("V1"), &conn())[0].iname, QStringLiteral("ZZ9"));
}

DRAV_DB_TEST_KINDS(PendingOrdersTest);

} // namespace
