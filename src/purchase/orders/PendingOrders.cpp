/*
 * Works out what a vendor still has to deliver. The first query adds up ordered quantities per
 * order number and item, the second takes off what purchase bills naming the order brought in, and
 * rounding, filtering and sorting finish the list. toPendOrder() then turns one line into the
 * record a bill line takes.
 */
#include "purchase/orders/PendingOrders.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/format/NumberFormat.h"
#include "purchase/orders/PurchaseOrder.h"

#include <QHash>
#include <algorithm>

namespace drav {

namespace {

// Quantities are kept to three places; what is left below this is nothing.
constexpr double kQtyTolerance = 0.0005;

// The separator keeps different pairs apart: order 1 with item 23 and order 12 with item 3 would
// both read 123 without it.
QString matchKey(const QString &orderNo, const QString &icode)
{
    return orderNo.trimmed().toUpper() + QChar(0x1f) + icode.trimmed().toUpper();
}

} // namespace

QList<PendingOrderLine> pendingOrderLines(const QString &vendor, Connection *conn)
{
    Connection &c = connOrMain(conn);
    QList<PendingOrderLine> lines;
    QHash<QString, qsizetype> byKey;
    {
        // The inner join to orderm drops lines without a head, while the left join to item keeps
        // lines whose item is gone. A null isfinal counts as not final.
        SqlResult q =
            c.run(QStringLiteral("SELECT t.billno, t.icode, t.qty, t.rate, t.FreeItemQty, m.odate, i.name "
                                 "FROM ordertr t JOIN orderm m ON m.billno = t.billno AND m.tc = t.tc "
                                 "LEFT JOIN item i ON i.code = t.icode "
                                 "WHERE t.acode = ? AND t.tc = ? AND COALESCE(m.isfinal, 0) <> 1 "
                                 "ORDER BY t.billno, t.icode, t.sno"),
                  {vendor.trimmed(), QString::fromLatin1(kPurchaseOrderTc)});
        while (q.next()) {
            const QString orderNo = toText(q.value(0)).trimmed();
            const QString icode = toText(q.value(1)).trimmed();
            const QString key = matchKey(orderNo, icode);
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                const QString name = toText(q.value(6));
                lines.append({.orderNo = orderNo, .icode = icode, .iname = name.isEmpty() ? icode : name});
                it = byKey.insert(key, lines.size() - 1);
            }
            // byKey holds positions, not references, since append() may move the elements. Lines
            // of 5 and then 3 give pending 8 and orderQty 3.
            PendingOrderLine &l = lines[*it];
            // Two lines of one item in one order: both quantities count, the last one's date and rate show.
            l.pending += toNumber(q.value(2));
            l.freeQty += toNumber(q.value(4));
            l.orderQty = toNumber(q.value(2));
            l.rate = toNumber(q.value(3));
            l.orderDate = q.value(5).toDateTime();
        }
    }
    if (lines.isEmpty()) return lines;
    {
        SqlResult q =
            c.run(QStringLiteral("SELECT orderno, icode, qty FROM billtr WHERE acode = ? AND tc = 'PU' "
                                 "AND TRIM(COALESCE(orderno, '')) <> ''"),
                  {vendor.trimmed()});
        while (q.next()) {
            // Bill rows for orders not gathered above, such as final ones, are passed over.
            const auto it = byKey.constFind(matchKey(toText(q.value(0)), toText(q.value(1))));
            if (it != byKey.constEnd()) lines[*it].pending -= toNumber(q.value(2));
        }
    }
    for (PendingOrderLine &l : lines)
        l.pending = roundTo(l.pending, 3);
    // Ordered 10 and received 12 leaves -2, which is dropped like 0; pendingOrderReport() would
    // list it.
    lines.removeIf([](const PendingOrderLine &l) { return l.pending <= kQtyTolerance; });
    // The same order on both kinds of database, whatever their collation.
    std::stable_sort(lines.begin(), lines.end(), [](const PendingOrderLine &a, const PendingOrderLine &b) {
        const int byOrder = QString::compare(a.orderNo, b.orderNo, Qt::CaseInsensitive);
        return byOrder != 0 ? byOrder < 0 : QString::compare(a.icode, b.icode, Qt::CaseInsensitive) < 0;
    });
    return lines;
}

PendOrder toPendOrder(const PendingOrderLine &line)
{
    return {.icode = line.icode,
            .orderNo = line.orderNo,
            .qty = line.pending,
            .iname = line.iname,
            .rate = line.rate,
            .freeQty = line.freeQty};
}

} // namespace drav
