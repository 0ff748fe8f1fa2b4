#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "core/rights/SaveJudge.h"
#include "purchase/save/PurchaseBillDraft.h"
#include "purchase/save/PurchaseSavePlan.h"

#include <QString>

namespace drav {

class Connection;

// Saves a purchase or purchase return in one transaction: the number (drawn from "PUR"/"PRR" inside the
// transaction when blank in counter mode), the history of an edited bill, the bill row, the challans it takes
// over, its item rows with their stock, its heads, the ledgers kept as its heads' own and its vouchers. A new
// bill's number the code already has is refused with `numberTaken`, so the form asks for another and saves
// again. Nothing is written on a refusal or failure: the outcome carries its text (a failure as "Error inside
// saving bill ", its text and number) and a number drawn by it is cleared again. On success `bill` holds the
// saved number. A refusal by the judge of a stored bill's save, met inside the transaction (a lock another PC
// set, a right taken away since the window's own refusal), names what refused in `storedRefusal`, so that
// the window hands the keyboard where it must.
struct PurchaseSaveResult {
    Outcome outcome;
    bool numberTaken = false;
    StoredRefusal storedRefusal = StoredRefusal::None;
};
PurchaseSaveResult savePurchaseBill(PurchaseBillDraft &bill, Connection *conn = nullptr);
// Whether the save posts the bill's vouchers: always, unless the voucher is asked for ("sylmcrvch") and the
// bill's purchase account says No ("REQSALEV").
bool vouchersWanted(const PurchaseBillDraft &bill, Connection &conn);

// Makes the challans (tc "PC") billed in this purchase pending again; nothing for other codes.
void releasePurchaseChallans(Connection &conn, const QString &billNo, TxCode tc);

// Deletes a saved purchase or purchase return in one transaction: its history copy, its postings (the cash
// payment voucher included), the bill row, its item rows with their stock and its heads, and releases the
// challans it was billed against. Refused inside when the bill was changed, cancelled or deleted since the
// window loaded it with the stamp `loaded` (absent: not compared), and when taking its stock back out would
// leave a batch below zero (its goods sold since). Nothing is changed when the deletion is refused or fails;
// the outcome carries why.
Outcome deletePurchaseBill(const QString &billNo, TxCode tc, Connection *conn = nullptr,
                           const std::optional<QDateTime> &loaded = std::nullopt);

} // namespace drav
