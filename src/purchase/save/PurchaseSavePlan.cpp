/*
 * Decides how a purchase bill gets its number, from the given facts alone and without touching the
 * database. A blank number is settled first, so the later branches can rely on having one.
 */
#include "purchase/save/PurchaseSavePlan.h"

namespace drav {

QString purchaseCounterOf(TxCode tc)
{
    if (tc == TxCode::Purchase) return QStringLiteral("PUR");
    if (tc == TxCode::PurchaseReturn) return QStringLiteral("PRR");
    return {};
}

PurchaseSavePlan planPurchaseSave(const PurchaseSaveFacts &f)
{
    PurchaseSavePlan p;
    const QString counter = purchaseCounterOf(f.tc);
    if (f.billNo.trimmed().isEmpty()) {
        // Only a new bill in counter mode draws a number; every other bill needs one.
        if (!f.newBill || !f.useCounters || counter.isEmpty()) {
            p.refusal = QStringLiteral("Please enter billno");
            return p;
        }
        p.numbering = PurchaseNumbering::Counter;
        p.counter = counter;
        return p;
    }
    if (f.newBill) {
        p.numbering = f.billNoTyped ? PurchaseNumbering::Typed : PurchaseNumbering::Proposed;
        return p;
    }
    // Both numbers are compared trimmed: "P12 " loaded and "P12" now is no rename. With P12 loaded
    // and P15 typed, the plan is Renamed and loadedNo stays P12.
    const bool renamed = !f.renameFrom.trimmed().isEmpty() && f.renameFrom.trimmed() != f.billNo.trimmed();
    p.numbering = renamed ? PurchaseNumbering::Renamed : PurchaseNumbering::Kept;
    p.loadedNo = f.renameFrom.trimmed().isEmpty() ? f.billNo : f.renameFrom;
    return p;
}

} // namespace drav
