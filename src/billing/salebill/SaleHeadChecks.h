#pragma once

#include "core/numbering/TxCode.h"
#include "core/picklist/LookupCore.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace drav {

// The pick list that checks a bill's sale account: every ledger when the shop allows it (syislall "Y"),
// else the sale ledgers (group "SALE ") and, on a sale return, the sale-return ledgers too. The group
// condition is bound, and kept in brackets so it holds for the typed code as a whole.
LookupRequest saleAccountLookup(TxCode tc, const QString &typed);

// The party a new bill takes with its payment mode: the default cash client (syisdclient) or the default
// credit account (syiscredita), with the ledger's name so the name box agrees with the code. A setting that
// names no ledger (the credit account is registered as "C") gives no party.
struct PaymentParty {
    QString code;
    QString name;
};
PaymentParty paymentModeParty(bool cash);

// One line of the item's latest bill of a transaction code (the "last sale" panel).
struct LastSaleLine {
    QString billNo;
    QString icode;
    QDateTime date;
    double rate = 0;
    QString batch;
    QDateTime expiry;
};
// The item's lines in the latest bill (by creation time; bills that share it all count) of the code; with a
// panel the rate is the panel's current rate for the item.
QList<LastSaleLine> lastSaleLines(const QString &icode, TxCode tc, const QString &panel,
                                  const QString &party);

// The item's reorder level; 0 when it has none or the item is unknown.
double getItemReorderLevel(const QString &icode);

// One line of a pending purchase order or indent handed from its picker to a bill.
struct PendOrder {
    QString icode;
    QString orderNo;
    double qty = 0;
    QString iname;
    double rate = 0;
    QString indentNo;
    double freeQty = 0;
};

// One batch of the item, or of another item of its generic, with stock (the generic balance list).
struct GenericBalance {
    QString code;
    QString iname;
    QString batch;
    QDateTime expiry;
    double balance = 0;
    double rate = 0;
    double mrp = 0;
    double qtyPerPack = 0;
    double ratePerPack = 0;
    bool own = false; // a batch of the item itself
};
// The item's own batches first, then its substitutes'. An item without a generic code lists its own batches
// only.
QList<GenericBalance> genericBalances(const QString &icode);

} // namespace drav
