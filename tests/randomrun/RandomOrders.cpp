/*
 * Runs purchase orders and patients' indents at random through the program's own save and cancel
 * calls and mirrors the accepted ones in m_shop.orders. An action first works out from the model
 * whether the program should accept it, then compares that with the outcome: a mismatch comes back
 * as text, agreement as an empty list, and nullopt means the shop had nothing to act on. The model
 * changes only after the program accepted, so a refusal leaves both sides as they were.
 * compareOrders then holds that model against the pending lists and the stored rows.
 */
#include "RandomShop.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "hospital/indents/Indent.h"
#include "hospital/indents/IndentCancel.h"
#include "hospital/indents/PendingIndents.h"
#include "purchase/orders/PendingOrders.h"
#include "purchase/orders/PurchaseOrder.h"

#include <QSet>

#include <cmath>

namespace drav::test {

// Registers the actions by name, each a lambda on this object, so the RandomShop has to outlive
// the entries in m_drivers.
void RandomShop::addOrderDrivers()
{
    m_drivers.insert(QStringLiteral("PE save"), {2, [this] { return saveOrder(true); }});
    m_drivers.insert(QStringLiteral("PE edit"), {1, [this] { return saveOrder(false); }});
    m_drivers.insert(QStringLiteral("PU take-over PE"), {3, [this] { return takeOverOrder(); }});
    m_drivers.insert(QStringLiteral("SO save"), {2, [this] { return saveIndent(); }});
    m_drivers.insert(QStringLiteral("SO cancel"), {1, [this] { return cancelIndent(); }});
}

// A purchase order of a line or two to a supplier, new or saved again with other lines.
std::optional<QStringList> RandomShop::saveOrder(bool isNew)
{
    model::Order o{.tc = QString::fromLatin1(kPurchaseOrderTc)};
    if (!isNew) {
        // An order a purchase received some of too: its edit is refused.
        QStringList keys;
        for (auto it = m_shop.orders.cbegin(); it != m_shop.orders.cend(); ++it)
            if (it->tc == o.tc) keys << it.key();
        if (keys.isEmpty()) return std::nullopt;
        o = m_shop.orders.value(keys[int(m_rnd.bounded(keys.size()))]);
    }
    // Must be read before the items are cleared below, while o still holds the order as the model
    // knows it.
    const bool expected = isNew || !m_shop.received(o);
    PurchaseOrder d;
    d.billno = o.no;
    d.acode = kSuppliers[int(m_rnd.bounded(kSuppliers.size()))];
    d.name = QStringLiteral("Ledger ") + d.acode;
    d.odate = tick().date();
    o.qty = o.amount = 0;
    o.party = d.acode;
    o.items.clear();
    o.rates.clear();
    // Lines naming the same item are added up under its upper-case code, and the last rate stands:
    // 3 at 10 and 2 at 12 make 5 units with rate 12, amount 54. The upper case matches the keys
    // compareOrders builds from the program's lists.
    for (const model::Line &l : purchaseLines()) {
        o.items[l.icode.toUpper()] += l.qty;
        o.rates[l.icode.toUpper()] = l.rate;
        d.lines << PurchaseOrderLine{.icode = l.icode,
                                     .descr = QStringLiteral("Item ") + l.icode,
                                     .qty = l.qty,
                                     .rate = l.rate,
                                     .amt = l.amount()};
        o.qty += l.qty;
        o.amount += l.amount();
    }
    // Rounded to two decimals so that summing doubles leaves no stray fraction: 30.4500001 becomes
    // 3045 hundredths, then 30.45. The draft and the model get the same figure.
    o.amount = std::round(o.amount * 100) / 100;
    d.amt = d.ramt = o.amount;
    const OrderSaveOutcome r = savePurchaseOrder(d, isNew, &conn());
    const QString what =
        QStringLiteral("%1 PE %2 of %3").arg(isNew ? "new" : "edit", r.billno).arg(o.amount, 0, 'f', 2);
    // Noted before the outcome is judged, so a refused or mismatching save is in the trail too.
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(r.saved, r.refusal.isEmpty() ? QStringList{} : QStringList{r.refusal});
    if (r.saved != expected)
        return QStringList{what + (r.saved ? QStringLiteral(": saved, the shop's rules say refused")
                                           : QStringLiteral(": refused, the shop's rules say saved"))};
    // A refusal that was expected. Up to here o is a copy, so the model's order still has its old
    // lines.
    if (!r.saved) return QStringList{};
    o.no = r.billno;
    // An edit takes no new number; the insert below then replaces the order under its old key.
    if (isNew) issue(o.tc, o.no);
    m_shop.orders.insert(o.tc + QLatin1Char('/') + o.no, o);
    return QStringList{};
}

// A purchase from the order's supplier of some of what is still pending of each item, its lines naming the
// order, as the purchase window takes a pending order in.
std::optional<QStringList> RandomShop::takeOverOrder()
{
    // An order qualifies once one of its items has a whole unit pending, and is listed once
    // however many do, which keeps the draw even among orders.
    QStringList keys;
    for (auto it = m_shop.orders.cbegin(); it != m_shop.orders.cend(); ++it)
        if (it->tc == QLatin1String(kPurchaseOrderTc))
            for (auto item = it->items.cbegin(); item != it->items.cend(); ++item)
                if (m_shop.pending(*it, item.key()) >= 1 && !keys.contains(it.key())) keys << it.key();
    if (keys.isEmpty()) return std::nullopt;
    const model::Order o = m_shop.orders.value(keys[int(m_rnd.bounded(keys.size()))]);
    model::Bill b = fresh(model::Kind::Purchase);
    b.party = o.party;
    b.lines.clear();
    for (auto item = o.items.cbegin(); item != o.items.cend(); ++item) {
        // Whole units only: with 4.6 pending, left is 4, bounded(4) gives 0 to 3, and the line
        // takes 1 to 4. Items with less than one unit left are skipped, but the chosen order has
        // at least one that passes, so the bill is never empty.
        const double left = std::floor(m_shop.pending(o, item.key()));
        if (left < 1) continue;
        model::Line l{item.key(), kBatches[int(m_rnd.bounded(kBatches.size()))],
                      double(1 + m_rnd.bounded(quint32(left))), o.rates.value(item.key())};
        l.order = o.no;
        b.lines << l;
    }
    return savePurchase(b, true);
}

// An indent of a line or two for an admitted patient, indented by a customer's ledger.
std::optional<QStringList> RandomShop::saveIndent()
{
    model::Order o{.tc = QString::fromLatin1(kIndentTc)};
    Indent d;
    d.odate = tick().date();
    d.acode = kCustomers[int(m_rnd.bounded(kCustomers.size()))];
    // Gives IP1 to IP3, the patients compareOrders asks the pending list for.
    d.patno = QStringLiteral("IP%1").arg(1 + m_rnd.bounded(3));
    d.patName = QStringLiteral("Patient ") + d.patno;
    o.patno = d.patno;
    // A copy to draw from: takeAt removes the item drawn, so two lines of one indent never name
    // the same item.
    QStringList items = kItems;
    for (int i = 0, n = 1 + int(m_rnd.bounded(2)); i < n; ++i) {
        const double qty = double(1 + m_rnd.bounded(10));
        d.lines << IndentLine{
            .sno = i + 1, .icode = items.takeAt(int(m_rnd.bounded(items.size()))), .qty = qty};
        o.items[d.lines.last().icode.toUpper()] += qty;
        o.qty += qty;
    }
    // The drav:: is needed, as the plain name would find this class's own saveIndent.
    const IndentSaveOutcome r = drav::saveIndent(d, true, &conn());
    const QString what = QStringLiteral("new SO %1 of %2 units").arg(r.billno).arg(o.qty);
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(r.saved, r.refusal.isEmpty() ? QStringList{} : QStringList{r.refusal});
    // No indent drawn here is expected to be refused, so any refusal is a mismatch.
    if (!r.saved) return QStringList{what + QStringLiteral(": refused, the shop's rules say saved")};
    o.no = r.billno;
    issue(o.tc, o.no);
    m_shop.orders.insert(o.tc + QLatin1Char('/') + o.no, o);
    return QStringList{};
}

// Cancels an indent not yet cancelled, including ones already drawn on, so that the refusal is
// tried as well.
std::optional<QStringList> RandomShop::cancelIndent()
{
    QStringList keys;
    for (auto it = m_shop.orders.cbegin(); it != m_shop.orders.cend(); ++it)
        if (it->tc == QLatin1String(kIndentTc) && !it->cancelled) keys << it.key();
    if (keys.isEmpty()) return std::nullopt;
    // A reference, not a copy, so that setting cancelled below changes the model itself. The key
    // was just read from the map, so [] adds no entry.
    model::Order &o = m_shop.orders[keys[int(m_rnd.bounded(keys.size()))]];
    // An indent an indoor issue drew on stands as it is.
    const bool expected = !m_shop.received(o);
    const IndentCancelOutcome r = saveIndentCancel(o.no, QStringLiteral("random run"), &conn());
    const QString what = QStringLiteral("cancel SO %1").arg(o.no);
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(r.cancelled, r.refusal.isEmpty() ? QStringList{} : QStringList{r.refusal});
    if (r.cancelled != expected)
        return QStringList{what + (r.cancelled
                                       ? QStringLiteral(": cancelled, the shop's rules say refused")
                                       : QStringLiteral(": refused, the shop's rules say cancelled"))};
    if (!r.cancelled) return QStringList{};
    // The indent stays in the model, marked, because compareOrders still expects its row, with
    // zero units.
    o.cancelled = true;
    return QStringList{};
}

// Every order and indent stands with its quantity and amount, a cancelled indent with none; what each order
// still waits for is what its supplier's purchases have not received.
QStringList RandomShop::compareOrders()
{
    if (m_shop.orders.isEmpty()) return {};
    QMap<QString, double> pending;
    for (const model::Order &o : std::as_const(m_shop.orders))
        for (auto item = o.items.cbegin(); item != o.items.cend(); ++item)
            if (!o.cancelled && m_shop.pending(o, item.key()) > 0.0005)
                pending[o.no.toUpper() + QLatin1Char('/') + item.key()] = m_shop.pending(o, item.key());
    // Added up, since an item may come in several lines; codes are trimmed and upper-cased to meet
    // the model's keys.
    QMap<QString, double> listed;
    for (const QString &patno : {QStringLiteral("IP1"), QStringLiteral("IP2"), QStringLiteral("IP3")})
        for (const PendingIndentLine &l : pendingIndentLines(patno, &conn()))
            listed[l.indentNo.trimmed().toUpper() + QLatin1Char('/') + l.icode.trimmed().toUpper()] +=
                l.pendingQty;
    for (const QString &vendor : kSuppliers)
        for (const PendingOrderLine &l : pendingOrderLines(vendor, &conn()))
            listed[l.orderNo.trimmed().toUpper() + QLatin1Char('/') + l.icode.trimmed().toUpper()] +=
                l.pending;
    QStringList out;
    // Keys of both sides, so a line only one of them has is found too: a missing key reads as 0,
    // and 3 listed against none differs by 3.
    QSet<QString> keys(pending.keyBegin(), pending.keyEnd());
    keys.unite(QSet<QString>(listed.keyBegin(), listed.keyEnd()));
    for (const QString &k : keys)
        if (std::abs(listed.value(k) - pending.value(k)) > 0.0005)
            out << QStringLiteral("order %1 pending: program %2, model %3")
                       .arg(k)
                       .arg(listed.value(k))
                       .arg(pending.value(k));
    // By tc/number: first the amount, second the units summed over the order's lines, 0 where it
    // has none.
    QMap<QString, std::pair<double, double>> stored;
    SqlResult q = conn().run(
        QStringLiteral("select m.tc, m.billno, coalesce(m.ramt, 0), (select coalesce(sum(t.qty), 0) "
                       "from ordertr t where t.billno = m.billno and t.tc = m.tc) from orderm m"));
    while (q.next())
        stored.insert(toText(q.value(0)).trimmed().toUpper() + QLatin1Char('/') +
                          toText(q.value(1)).trimmed().toUpper(),
                      {toNumber(q.value(2)), toNumber(q.value(3))});
    q.finish();
    for (auto it = m_shop.orders.cbegin(); it != m_shop.orders.cend(); ++it) {
        const auto s = stored.constFind(it.key().toUpper());
        const double qty = it->cancelled ? 0 : it->qty;
        // Only purchase orders have their amount compared, as the model keeps none for an indent;
        // the message for an indent repeats the program's own amount on both sides.
        const bool order = it->tc == QLatin1String(kPurchaseOrderTc);
        if (s == stored.constEnd())
            out << QStringLiteral("%1: its row is gone").arg(it.key());
        else if (std::abs(s->second - qty) > 0.0005 || (order && std::abs(s->first - it->amount) > 0.005))
            out << QStringLiteral("%1: program %2 units of %3, model %4 units of %5")
                       .arg(it.key())
                       .arg(s->second)
                       .arg(s->first, 0, 'f', 2)
                       .arg(qty)
                       .arg(order ? it->amount : s->first, 0, 'f', 2);
    }
    return out;
}

} // namespace drav::test
