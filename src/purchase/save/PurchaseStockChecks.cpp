/*
 * Keeps purchases and purchase returns from driving a batch below zero, and cancels such bills.
 * For a save, stored and typed quantities are summed per item and batch, then each batch whose
 * change takes stock away is tested against what the other stock rows leave. The first shortfall
 * found becomes the refusal text; no value means the save may go on.
 */
#include "purchase/save/PurchaseStockChecks.h"

#include "billing/savedbills/BillCancel.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "purchase/save/PurchaseBillSave.h"
#include "stock/StockRows.h"
#include "stock/StockShortfall.h"
#include "stock/StockSign.h"

#include <QList>

namespace drav {

namespace {

// Fifteen significant digits hide binary rounding in the messages: 0.1 + 0.2 prints as 0.3.
QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

bool checksStock()
{
    return settingOn(QStringLiteral("syisqtbal"));
}

// One item batch of the bill: what is stored and what is now on the bill.
struct Tally {
    QString icode; // as met first
    QString batch;
    double saved = 0;
    double typed = 0;
};

// Adds to the entry of the same item and batch, ignoring case and outer blanks, or appends a new
// one. Lines of 3 and 4 from one batch are thus judged together as 7.
void addTo(QList<Tally> &tally, const QString &icode, const QString &batch, double saved, double typed)
{
    const QString ic = icode.trimmed().toUpper();
    const QString b = batch.trimmed().toUpper();
    for (Tally &t : tally)
        if (t.icode.trimmed().toUpper() == ic && t.batch.trimmed().toUpper() == b) {
            t.saved += saved;
            t.typed += typed;
            return;
        }
    tally << Tally{icode.trimmed(), batch.trimmed(), saved, typed};
}

} // namespace

std::optional<QString> purchaseStockShortfall(const PurchaseBillDraft &bill, Connection &conn)
{
    const QString tc = txCodeText(bill.tc);
    const bool purchase = bill.tc == TxCode::Purchase;
    if ((!purchase && bill.tc != TxCode::PurchaseReturn) || !checksStock()) return std::nullopt;
    // A new purchase only adds stock.
    if (purchase && bill.newBill) return std::nullopt;
    QList<Tally> tally;
    if (!bill.newBill) {
        // Stored rows go in first with nothing typed, so a batch taken off the bill stays in the
        // tally with typed 0 and is still tested.
        SqlResult q =
            conn.run(QStringLiteral(
                         "select icode, codefld1, qty from billtr where billno = ? and tc = ? order by sno"),
                     {bill.billNo.trimmed(), tc});
        while (q.next())
            addTo(tally, toText(q.value(0)), toText(q.value(1)), toNumber(q.value(2)), 0);
    }
    // Blank item lines and quantities within the tolerance of zero are left out; abs lets a
    // negative quantity count.
    for (const BillItemRow &r : bill.lines)
        if (!r.icode.trimmed().isEmpty() && std::abs(r.qty) >= kStockQtyTolerance)
            addTo(tally, r.icode, r.batchNo, 0, r.qty);

    for (const Tally &t : std::as_const(tally)) {
        if (purchase) {
            // Only a lowered batch can uncover what was sold from it.
            if (t.saved <= t.typed + kStockQtyTolerance) continue;
            // The bill's own stored quantity is left out of the stock and the typed one put in its
            // place. Say 10 were bought and 8 sold, with no other stock: without the bill the
            // batch is at -8, so lowering to 5 gives -3 and is refused, while 8 gives 0 and
            // passes.
            const double left = batchStockWithout(t.icode, t.batch, bill.billNo, tc, conn) + t.typed;
            if (left >= -kStockQtyTolerance) continue;
            return QStringLiteral("Purchase invoice cannot be modified for ") + plain(t.typed) +
                   QStringLiteral(" in the Item ") + t.icode + QStringLiteral("\r\n") +
                   QStringLiteral(" for Batch no ") + t.batch +
                   QStringLiteral(" as it will create the negative balance ") + plain(left) +
                   QStringLiteral("  for this item after modification");
        }
        // A return takes goods out of the batch it names.
        if (t.typed <= t.saved + kStockQtyTolerance) continue;
        // Here the typed quantity is subtracted. With 6 in the batch apart from this return,
        // raising it from 2 to 7 leaves -1 and is refused. A new return has saved 0, so each batch
        // with a typed quantity above the tolerance is tested.
        const double left = batchStockWithout(t.icode, t.batch, bill.billNo, tc, conn) - t.typed;
        if (left >= -kStockQtyTolerance) continue;
        return QStringLiteral("Purchase return cannot be saved for ") + plain(t.typed) +
               QStringLiteral(" in the Item ") + t.icode + QStringLiteral("\r\n") +
               QStringLiteral(" for Batch no ") + t.batch +
               QStringLiteral(" as it will create the negative balance ") + plain(left) +
               QStringLiteral("  for this item");
    }
    return std::nullopt;
}

std::optional<QString> purchaseCancelShortfall(const QString &billNo, TxCode tc, Connection &conn)
{
    // Cancelling a return puts goods back into stock, so only a purchase can fall short.
    if (tc != TxCode::Purchase) return std::nullopt;
    const std::optional<BatchShortfall> shortfall = batchShortfall(conn, billNo, tc);
    if (!shortfall) return std::nullopt;
    return removalRefusal(*shortfall, tc, StockRemoval::Cancel);
}

BillCancellation cancelPurchaseBill(const QString &billNo, TxCode tc, const QString &reason,
                                    Connection *connArg, const std::optional<QDateTime> &loaded)
{
    Connection &conn = connOrMain(connArg);
    const QString no = billNo.trimmed();
    const QString code = txCodeText(tc);
    // The cancellation refuses, inside, a purchase whose batches would go below zero.
    const auto followUps = [&](Connection &c) {
        // The cancellation reason replaces the narration of each item row of the bill.
        c.execute(QStringLiteral("update billtr set narr = ? where billno = ? and tc = ?"),
                  {reason.trimmed(), no, code});
        markStockRowsCancelled(c, no, tc);
        releasePurchaseChallans(c, no, tc);
    };
    return cancelBill({no, code, loaded}, reason.trimmed(), &conn, followUps);
}

} // namespace drav
