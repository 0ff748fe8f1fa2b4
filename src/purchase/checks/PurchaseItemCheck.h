#pragma once

#include "billing/grid/BillLines.h"
#include "core/numbering/TxCode.h"
#include "purchase/bills/PurchaseBill.h"

#include <QString>
#include <optional>

namespace drav {

// What an item line brings besides its code: a free item comes with another item's line, and a pending
// order line carries its order number, quantity, rate and free quantity.
struct PurchaseItemEntry {
    bool freeItem = false;           // marked free; the row's previous code does not count
    QString freeWith;                // the item the free one comes with
    double qty = 0;                  // used when above 0
    QString orderNo;                 // used when not blank
    std::optional<double> orderRate; // 0 is a rate
    double freeQty = 0;              // used when above 0
    bool freshRow = false; // the Add button enters a queued pick: the row's previous code does not count
};

// The item column's check of a purchase or purchase return: the typed text becomes an item code (an exact
// code of an item in use at once, as the master stores it; otherwise the item list, or with group-first
// choice the group list and a multiple-choice list of its items, the further picks queued for Add), the row
// is filled from the item master, the last rate paid to the party is left for the form, and a return takes
// the batches going back. Never refuses; an escaped list leaves the editor empty.
CellAnswer checkPurchaseItem(CellCall &call, const PurchaseItemEntry &entry = {});

// The newest item row of the party for the item under the code, by date and then bill number.
LastPurchaseRate lastRatePaid(const QString &itemCode, TxCode tc, const QString &partyCode);

// A return's batch step for the row's item: an item kept by batch lists its batches with stock (this bill
// left out) and the chosen one fills batch, expiry, manufacture date, description, rate, packing and rate per
// pack; the row is copied into its line. A batch typed exactly fills only the expiry. The rate is the batch's
// purchase rate, or its MRP where it was bought at none.
void takeReturnBatch(PurchaseBill &bill, int row, QString &editorText);

// A batch typed into a return's batch cell that is one of the row's item's batches with stock (this bill
// left out) and not the one the cell holds is taken as the batch step takes a chosen one: the row filled and
// copied into its line. The batch as stored, or nothing when the text names no other such batch (the row is
// left as it was).
std::optional<QString> takeTypedReturnBatch(PurchaseBill &bill, int row, const QString &typed);

} // namespace drav
