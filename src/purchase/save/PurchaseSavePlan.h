#pragma once

#include "core/numbering/TxCode.h"

#include <QString>
#include <optional>

namespace drav {

// How a purchase bill's number is settled inside the save.
enum class PurchaseNumbering {
    Counter,  // a new bill left blank in counter mode: drawn from `PurchaseSavePlan::counter`
    Proposed, // a new bill's number the form proposed: kept when still free, else the series' next free one
    Typed, // a new bill's number the clerk typed: another PC's bill of that number refuses the save, and the
           // form asks for another
    Kept,  // an edit keeps its number
    Renamed, // an edit saved under the number typed over the one it was loaded with
};

// What a purchase save is told of the bill as the form holds it and of the shop's settings.
struct PurchaseSaveFacts {
    TxCode tc = TxCode::Purchase;
    bool newBill = true;
    QString billNo;
    bool billNoTyped = false;
    QString renameFrom; // an edit's number as loaded, when the clerk typed another
    bool useCounters = false;
};

// A purchase save's course, decided before anything is written; the save follows it.
struct PurchaseSavePlan {
    std::optional<QString> refusal; // refused before anything is written
    PurchaseNumbering numbering = PurchaseNumbering::Kept;
    QString counter;  // "PUR", "PRR" when the number is drawn
    QString loadedNo; // an edit: the number its bill is taken under, before any rename
};

PurchaseSavePlan planPurchaseSave(const PurchaseSaveFacts &f);

// The counter a purchase form's new bill draws from in counter mode: "PUR", "PRR" (empty for other codes).
QString purchaseCounterOf(TxCode tc);

} // namespace drav
