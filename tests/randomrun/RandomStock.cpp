/*
 * Draws stock adjustments at random, puts them through the program's own save, deletion and
 * cancellation, and sets the outcome against the shop's rules. The verdict is asked of `m_shop`
 * before the program acts, while the model still holds the earlier stock. The model is then
 * changed by what the program did, not by what was expected, so later actions start from the same
 * documents on both sides. A driver gives an empty optional when it found no adjustment to work
 * on.
 */
#include "RandomShop.h"

#include "billing/savedbills/BillCancel.h"
#include "core/db/Connection.h"
#include "masters/stock/StockAdjustment.h"
#include "support/OutcomeTexts.h"

namespace drav::test {

using model::Bill;
using model::Kind;
using model::Line;

namespace {

QString refusedOrDone(bool done)
{
    return done ? QStringLiteral("done") : QStringLiteral("refused");
}

QString fault(const QString &what, bool done, bool expected)
{
    return QStringLiteral("%1: %2, the shop's rules say %3")
        .arg(what, refusedOrDone(done), refusedOrDone(expected));
}

} // namespace

// Stock adjustments: batches received or issued by hand, saved, edited, deleted and cancelled. They are
// cancelled as every bill is, by the billing area's cancellation, on the PC that cancels.
void RandomShop::addStockDrivers()
{
    // `conn()` is read when the canceller is called, not here, so the cancellation runs on the PC
    // whose turn it then is. The closure holds `this` and may be called only while this object
    // lives.
    setBillCanceller([this](const QString &billNo, TxCode tc, const QString &reason) {
        return cancelBill({billNo, txCodeText(tc)}, reason, &conn()).result == CancelOutcome::Cancelled;
    });
    m_drivers.insert(QStringLiteral("SZ save"),
                     {4, [this] { return saveAdjustment(fresh(Kind::Adjustment), true); }});
    m_drivers.insert(QStringLiteral("SZ edit"),
                     {2, [this] {
                          const std::optional<QString> key = pick({Kind::Adjustment}, true);
                          if (!key) return std::optional<QStringList>();
                          Bill b = m_shop.bills.value(*key);
                          b.lines = adjustmentLines();
                          return std::optional<QStringList>(saveAdjustment(b, false));
                      }});
    m_drivers.insert(QStringLiteral("SZ delete"), {1, [this] { return removeAdjustment(false); }});
    m_drivers.insert(QStringLiteral("SZ cancel"), {1, [this] { return removeAdjustment(true); }});
}

// A line or two, each receiving into a batch or issuing from one; one issue in four asks for more than the
// batch holds, which the save refuses.
QList<Line> RandomShop::adjustmentLines()
{
    QList<Line> lines;
    QStringList items = kItems;
    for (int i = 0, n = 1 + int(m_rnd.bounded(2)); i < n; ++i) {
        // Taking the item out of the list keeps two lines off the same item, so neither line
        // changes the stock the other was drawn from.
        const QString icode = items.takeAt(int(m_rnd.bounded(items.size())));
        const QString batch = kBatches[int(m_rnd.bounded(kBatches.size()))];
        const double held = std::floor(m_shop.batchStock(icode, batch));
        // With 7.5 in the batch `held` is 7, and an issue asks for 8 or for 3; with 1 it asks for
        // 2 or for 1, the half being raised from 0. Below one whole unit the line receives, 1 to
        // 10.
        if (held >= 1 && m_rnd.bounded(2) == 0)
            lines << Line{icode, batch,
                          -(m_rnd.bounded(4) == 0 ? held + 1 : std::max(1.0, std::floor(held / 2))), 0};
        else
            lines << Line{icode, batch, double(1 + m_rnd.bounded(10)), 0};
    }
    return lines;
}

QStringList RandomShop::saveAdjustment(Bill b, bool isNew)
{
    if (isNew) b.lines = adjustmentLines();
    const Bill old = isNew ? Bill{} : m_shop.bills.value(b.key());
    // An edit's lines were drawn while the old ones still counted in the stock, so even half a
    // batch may be too much once those are taken back. The verdict comes from here, not from the
    // draw.
    const bool expected = m_shop.stockHolds(isNew ? nullptr : &old, &b);
    AdjustmentDraft d;
    d.billNo = isNew ? proposeAdjustmentNo(conn()) : b.no;
    d.acode = model::kCash;
    d.date = b.date;
    d.adding = isNew;
    for (const Line &l : b.lines)
        d.lines << AdjustmentLine{.icode = l.icode,
                                  .batch = l.batch,
                                  .ri = l.qty < 0 ? QStringLiteral("I") : QStringLiteral("R"),
                                  .qty = std::abs(l.qty)};
    const AdjustmentSaveResult r = saveStockAdjustment(d, conn());
    QStringList moves;
    for (const Line &l : b.lines)
        moves << QStringLiteral("%1/%2 %3").arg(l.icode, l.batch).arg(l.qty);
    const QString what =
        QStringLiteral("%1 SZ %2 (%3)").arg(isNew ? "new" : "edit", d.billNo, moves.join(", "));
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(r.saved, r.message.isEmpty() ? QStringList{} : QStringList{r.message});
    if (r.saved) {
        b.no = r.billNo;
        if (isNew)
            m_shop.add(b);
        else
            m_shop.edit(old, b);
        m_touched = b.key();
    }
    if (r.saved != expected) return {fault(what, r.saved, expected)};
    return {};
}

std::optional<QStringList> RandomShop::removeAdjustment(bool cancelling)
{
    // Only a standing adjustment is cancelled, while a cancelled one may still be deleted.
    const std::optional<QString> key = pick({Kind::Adjustment}, cancelling);
    if (!key) return std::nullopt;
    const Bill b = m_shop.bills.value(*key);
    const bool expected = m_shop.stockHolds(&b, nullptr);
    bool done = false;
    QString told;
    if (cancelling) {
        const Outcome o = cancelStockAdjustment(b.no, QStringLiteral("random run"), conn());
        done = o.done;
        told = noticeTexts(o).join(QStringLiteral(" | "));
    } else {
        done = deleteStockAdjustment(b.no, conn(), &told);
    }
    const QString what = QStringLiteral("%1 SZ %2").arg(cancelling ? "cancel" : "delete", b.no);
    m_trail << pcName() + what + QLatin1Char(' ') +
                   outcomeText(done, told.isEmpty() ? QStringList{} : QStringList{told});
    m_touched = *key;
    if (done) {
        // compareBill expects a cancelled adjustment's row to stand with its net at zero, and a
        // deleted one's row to be gone.
        if (cancelling)
            m_shop.cancel(*key);
        else
            m_shop.remove(*key);
    }
    if (done != expected) return QStringList{fault(what, done, expected)};
    return QStringList{};
}

} // namespace drav::test
