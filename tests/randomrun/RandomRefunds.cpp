#include "RandomShop.h"

#include "billing/refunds/RefundEngine.h"
#include "billing/savedbills/BillDeletion.h"
#include "billing/savedbills/BillEditGuard.h"
#include "core/db/Connection.h"
#include "support/OutcomeTexts.h"

#include <cmath>

namespace drav::test {

using model::Bill;
using model::Kind;
using model::Line;

void RandomShop::addRefundDrivers()
{
    m_drivers.insert(QStringLiteral("ST save"), {4, [this] { return newRefund(); }});
    m_drivers.insert(QStringLiteral("ST edit"), {2, [this] { return editRefund(); }});
    m_drivers.insert(QStringLiteral("SR take-over SA"), {3, [this] { return returnAgainstSale(); }});
    m_drivers.insert(QStringLiteral("ST cancel"), {1, [this] { return cancelRefund(); }});
    m_drivers.insert(QStringLiteral("ST delete"), {1, [this] { return cancelOrDelete(Kind::Refund, true); }});
    m_drivers.insert(QStringLiteral("SA removal"), {1, [this] { return removeForGood(Kind::Sale); }});
    m_drivers.insert(QStringLiteral("PU removal"), {1, [this] { return removeForGood(Kind::Purchase); }});
}

// The administrator's removal of a standing bill for good, its question answered Yes as the window does; a
// cash purchase's payment goes with it.
std::optional<QStringList> RandomShop::removeForGood(Kind kind)
{
    const std::optional<QString> key = pick({kind}, true);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    const bool expected = m_shop.stockHolds(&b, nullptr) && !m_shop.takenOver(b);
    const QString tc = model::tcOf(kind);
    Outcome r = deleteSavedBill(b.no, tc, &conn());
    if (r.question) {
        Answers yes;
        yes.give(r.question->key, Answer::Yes);
        r = deleteSavedBill(b.no, tc, &conn(), yes);
    }
    const QString what = QStringLiteral("remove %1 %2").arg(tc, b.no);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, noticeTexts(r));
    m_touched = *key;
    if (r.done) m_shop.remove(*key);
    if (r.done != expected)
        return QStringList{
            QStringLiteral("%1: %2, the shop's rules say %3")
                .arg(what, outcomeText(r.done, noticeTexts(r)), expected ? "removed" : "refused")};
    return QStringList{};
}

// A cash refund of some of what a cash sale sold, its lines as the refund window loads them from the sale;
// one in four gives back a unit more than is still open, which the save refuses.
std::optional<QStringList> RandomShop::newRefund()
{
    const std::optional<QString> key = pick({Kind::Sale}, true, [this](const Bill &b) {
        for (const Line &l : b.lines)
            if (m_shop.openToRefund(b, l.icode, l.batch) >= 1) return b.cash;
        return false;
    });
    if (!key) return std::nullopt;
    const Bill sale = m_shop.bills.value(*key);
    const LoadedSaleBill loaded = loadSaleBillForRefund(sale.no, RefundKind::Sale, {}, {}, {}, &conn());
    if (!loaded.ok)
        return QStringList{QStringLiteral("sale %1 is not offered for a refund: %2")
                               .arg(sale.no, noticeTexts(loaded.outcome).join(QStringLiteral(" | ")))};
    Bill b = fresh(Kind::Refund);
    b.party = model::kCash;
    b.cash = true;
    b.against = sale.no;
    RefundDraft d;
    d.kind = RefundKind::Sale;
    d.date = b.date;
    d.partyCode = model::kCash;
    d.partyName = QStringLiteral("Ledger CASH");
    d.saleAccount = model::kSales;
    d.againstBills = {sale.no};
    d.lines = loaded.lines;
    bool over = false;
    for (RefundLine &l : d.lines) {
        const double open = m_shop.openToRefund(sale, l.icode, l.batch);
        if (open < 1 || m_rnd.bounded(2) == 0) continue;
        over = over || m_rnd.bounded(4) == 0;
        l.qty = over ? open + 1 : double(1 + m_rnd.bounded(quint32(open)));
        b.lines << Line{l.icode, l.batch, l.qty, l.rate};
    }
    if (b.lines.isEmpty()) return std::nullopt;
    const bool expected = !over;
    const RefundSaveResult r = saveRefund(d, &conn());
    const QString what =
        QStringLiteral("refund %1 of %2 against %3").arg(r.billNo).arg(b.net(), 0, 'f', 2).arg(sale.no);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.saved, noticeTexts(r.outcome));
    if (r.saved) {
        b.no = r.billNo;
        issue(model::tcOf(b.kind), b.no);
        m_shop.add(b);
        m_touched = b.key();
    }
    if (r.saved != expected)
        return QStringList{
            QStringLiteral("%1: %2, the shop's rules say %3")
                .arg(what, outcomeText(r.saved, noticeTexts(r.outcome)), expected ? "saved" : "refused")};
    return QStringList{};
}

// A sale return against a sale of some of what it sold and no return or refund has given back yet.
std::optional<QStringList> RandomShop::returnAgainstSale()
{
    const std::optional<QString> key = pick({Kind::Sale}, true, [this](const Bill &b) {
        for (const Line &l : b.lines)
            if (m_shop.openToRefund(b, l.icode, l.batch) >= 1) return true;
        return false;
    });
    if (!key) return std::nullopt;
    const Bill sale = m_shop.bills.value(*key);
    Bill b = fresh(Kind::SaleReturn);
    b.cash = sale.cash;
    b.party = sale.party;
    b.against = sale.no;
    for (const Line &l : sale.lines) {
        const double open = std::floor(m_shop.openToRefund(sale, l.icode, l.batch));
        if (open >= 1 && (b.lines.isEmpty() || m_rnd.bounded(2) == 0))
            b.lines << Line{l.icode, l.batch, double(1 + m_rnd.bounded(quint32(open))), l.rate};
    }
    if (b.lines.isEmpty()) return std::nullopt;
    return saveSale(b, true);
}

// A standing refund loaded as its window loads it and saved again with other quantities, each within what
// its sale still has open (the refund's own rows left out of that).
std::optional<QStringList> RandomShop::editRefund()
{
    const std::optional<QString> key = pick({Kind::Refund}, true);
    if (!key) return std::nullopt;
    const Bill old = m_shop.bills.value(*key);
    RefundDraft d = drav::loadRefund(old.no, RefundKind::Sale, &conn());
    if (d.newRefund) return QStringList{QStringLiteral("refund %1: not loaded").arg(old.no)};
    d.loadedStamp = readBillStamp(conn(), old.no, TxCode::SaleRefund);
    Bill b = old;
    b.lines.clear();
    for (RefundLine &l : d.lines) {
        if (l.qty <= 0 || l.balance < 1) continue;
        l.qty = double(1 + m_rnd.bounded(quint32(l.balance)));
        b.lines << Line{l.icode, l.batch, l.qty, l.rate};
    }
    if (b.lines.isEmpty()) return std::nullopt;
    // Fewer goods given back takes stock out again: refused where they were sold since; and refused when
    // Close Data took the sale away.
    const bool expected = m_shop.stockHolds(&old, &b) &&
                          m_shop.bills.contains(model::tcOf(Kind::Sale) + QLatin1Char('/') + old.against);
    const RefundSaveResult r = saveRefund(d, &conn());
    const QString what = QStringLiteral("edit refund %1 of %2").arg(old.no).arg(b.net(), 0, 'f', 2);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.saved, noticeTexts(r.outcome));
    m_touched = *key;
    if (r.saved) m_shop.edit(old, b);
    if (r.saved != expected)
        return QStringList{
            QStringLiteral("%1: %2, the shop's rules say %3")
                .arg(what, outcomeText(r.saved, noticeTexts(r.outcome)), expected ? "saved" : "refused")};
    return QStringList{};
}

std::optional<QStringList> RandomShop::cancelRefund()
{
    const std::optional<QString> key = pick({Kind::Refund}, true);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    // Goods given back and sold again cannot be taken back out.
    const bool expected = m_shop.stockHolds(&b, nullptr);
    const Outcome r = drav::cancelRefund(b.no, QStringLiteral("random run"), &conn());
    const QString what = QStringLiteral("cancel refund %1").arg(b.no);
    m_trail << pcName() + what + QLatin1Char(' ') + outcomeText(r.done, noticeTexts(r));
    m_touched = *key;
    if (r.done) m_shop.cancel(*key);
    if (r.done != expected)
        return QStringList{
            QStringLiteral("%1: %2, the shop's rules say %3")
                .arg(what, outcomeText(r.done, noticeTexts(r)), expected ? "cancelled" : "refused")};
    return QStringList{};
}

} // namespace drav::test
