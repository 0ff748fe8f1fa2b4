/*
 * Orders and receipts are inserted straight into the tables, and what pendingOrderReport makes of
 * them is compared as a list of strings. Each test seeds rows through conn() and the report reads
 * over the same connection, so nothing has to pass through the order forms. A receipt counts
 * against an order only through order number, vendor and item code together. Titles are checked
 * apart from the rows, as they depend on the query alone.
 */
#include "OrdersFixture.h"

#include "purchase/orders/PendingReport.h"
#include "support/Rows.h"

using namespace drav;

namespace {

class PendingReportTest : public OrdersTest {
protected:
    // The rate is fixed at 1, so qty is bound twice, as quantity and as amount. The 15:30 time
    // keeps odate off midnight, as a date filter meets it in use.
    void orderLine(const char *billno, const char *vendor, const char *icode, double qty,
                   const QString &tc = "PE", QDate date = QDate(2026, 4, 10))
    {
        conn().execute(
            QStringLiteral("INSERT INTO ordertr (billno, acode, icode, rate, qty, amt, RI, tc, odate) "
                           "VALUES (?, ?, ?, 1, ?, ?, 'O', ?, ?)"),
            {QString::fromLatin1(billno), QString::fromLatin1(vendor), QString::fromLatin1(icode), qty, qty,
             tc, QDateTime(date, QTime(15, 30))});
    }
    // Each receipt has the bill number "X"; what ties it to an order is orderno, so the same order
    // line can be received in several calls.
    void billLine(const char *orderno, const char *vendor, const char *icode, double qty,
                  const QString &tc = "PU")
    {
        test::rows::billtr("X", tc, QString::fromLatin1(icode))
            .acode(QString::fromLatin1(vendor))
            .qty(qty)
            .rate(1)
            .set("orderno", QString::fromLatin1(orderno))
            .insert(conn());
    }
    // Flattens headings to "# code name" and lines to "order code pending @group". Twelve
    // significant digits keep a quantity such as 40000 out of exponent form.
    QStringList report(PendingGrouping grouping, const QString &fromItem = {}, const QString &toItem = {})
    {
        PendingReportQuery q{.from = QDate(2026, 4, 1), .to = QDate(2026, 4, 30), .grouping = grouping};
        q.fromItem = fromItem;
        q.toItem = toItem;
        QStringList out;
        for (const PendingReportRow &r : pendingOrderReport(q, &conn()))
            out << (r.heading ? QStringLiteral("# ") + r.code + QLatin1Char(' ') + r.name
                              : r.orderNo + QLatin1Char(' ') + r.code + QLatin1Char(' ') +
                                    QString::number(r.pending, 'g', 12) + QStringLiteral(" @") + r.group);
        return out;
    }
};

TEST_P(PendingReportTest, PendingPerOrderLineKey)
{
    // 1.5 ordered less 0.5 received leaves the 1 expected below.
    orderLine("P1", "V1", "A1", 1.5);
    billLine("P1", "V1", "A1", 0.5);
    orderLine("P1", "V1", "B1", 40000); // beyond a small whole number
    // Equal rows have to be summed, not merged: 5 + 5 ordered less 3 + 3 received leaves 4, where
    // dropping duplicates would give 2.
    orderLine("P2", "V1", "A1", 5);
    orderLine("P2", "V1", "A1", 5); // two alike both count
    billLine("P2", "V1", "A1", 3);
    billLine("P2", "V1", "A1", 3);
    orderLine("P3", "V2", "A1", 2);
    billLine("p3 ", "V2", "a1", 2); // received in full, case and blanks aside
    orderLine("P4", "V2", "C1", 1);
    billLine("P4", "V2", "C1", 3);                        // over received
    billLine("P9", "V1", "A1", 4);                        // no order line in the period: not listed
    orderLine("P5", "V1", "D1", 4, QStringLiteral("SO")); // a sale order
    orderLine("P6", "V1", "E1", 4, QStringLiteral("PE"), QDate(2026, 5, 1)); // after the period
    // Only P7 gets a header row here, marked final, which takes its line off the list. The other
    // orders are lines without a header and are still reported.
    conn().execute(QStringLiteral("INSERT INTO orderm (billno, acode, amt, ramt, TC, isfinal) "
                                  "VALUES ('P7', 'V1', 0, 0, 'PE', 1)"));
    orderLine("P7", "V1", "E1", 4); // a final order

    // P3 is gone because nothing is left of it, while P4 stays at 1 - 3 = -2: a zero balance is
    // dropped, a negative one is shown. Within a vendor the lines run by item, then by order.
    EXPECT_EQ(report(PendingGrouping::ByParty),
              (QStringList{"# V1 First Vendor", "P1 A1 1 @V1", "P2 A1 4 @V1", "P1 B1 40000 @V1",
                           "# V2 Second Vendor", "P4 C1 -2 @V2"}));
    EXPECT_EQ(report(PendingGrouping::ByItem),
              (QStringList{"# A1 Item A1", "P1 V1 1 @A1", "P2 V1 4 @A1", "# B1 Item B1", "P1 V1 40000 @B1",
                           "# C1 Item C1", "P4 V2 -2 @C1"}));
    // Both ends of the item range are included.
    EXPECT_EQ(report(PendingGrouping::ByItem, QStringLiteral("B1"), QStringLiteral("C1")),
              (QStringList{"# B1 Item B1", "P1 V1 40000 @B1", "# C1 Item C1", "P4 V2 -2 @C1"}));
}

TEST_P(PendingReportTest, HeadingsBreakOnCodesAndMissingNamesShowCodes)
{
    // With one name for both vendors, a break on the name would put both orders under a single
    // heading.
    conn().execute(QStringLiteral("UPDATE client SET name = 'Same Name'"));
    orderLine("P1", "V1", "A1", 1);
    orderLine("P2", "V2", "ZZ", 1);
    EXPECT_EQ(report(PendingGrouping::ByParty),
              (QStringList{"# V1 Same Name", "P1 A1 1 @V1", "# V2 Same Name", "P2 ZZ 1 @V2"}));
    const QStringList titles =
        pendingReportTitles({.from = QDate(2026, 4, 1), .to = QDate(2026, 4, 30), .fromItem = "A1"});
    EXPECT_EQ(titles, (QStringList{"From 01/Apr/2026 To 30/Apr/2026", " From Item A1", "For All Vendors"}));
}

DRAV_DB_TEST_KINDS(PendingReportTest);

} // namespace
