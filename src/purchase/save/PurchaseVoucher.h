#pragma once

#include "core/Outcome.h"
#include "core/numbering/Voucher.h"
#include "purchase/save/PurchaseBillDraft.h"

namespace drav {

class Connection;

// What shapes a purchase's voucher besides the bill itself (the settings, read once per save).
struct PurchaseVoucherPolicy {
    bool itemWise = false;       // "syimsapuac": purchase lines per item account, heads and duties apart
    bool salesTax = false;       // "syipstaxreq"
    bool excise = false;         // "syisexdtl" or "syipexcise"
    bool cess = false;           // "syisexdtl"
    QString taxLedger;           // "sylmpustax"; blank: the last item account
    QString exciseLedger;        // "sylmpuex"
    QString cessLedger;          // "sylmpucs"; blank: the excise ledger
    QString cashLedger = "CASH"; // "syispaylc"
};
PurchaseVoucherPolicy readPurchaseVoucherPolicy();

// The discount percentage the item-wise purchase lines are reduced by: the "DISC" head's percentage, or, for
// a discount keyed as an amount, that amount as a share of the lines' total, so that the voucher balances.
double purchaseDiscountPercent(const PurchaseBillDraft &bill);

// A head of the item-wise voucher that has an amount and no ledger to post it to: each is asked for (the
// form) before the save, which refuses any left without one in headLedgerMissingText.
bool headWantsLedger(const TotalsHead &head, const PurchaseVoucherPolicy &policy);
// "No Ledger Accounty defined for <the head's name> Please define it now ".
QString headLedgerMissingText(const TotalsHead &head);

// The lines of the bill's voucher under `voucherCode`: the party (split by adjusted reference when the bill
// is adjusted), then the purchase line for the whole bill, or one per item account with the heads, sales
// tax, excise and cess. The party is credited on a purchase and debited on a return. Lines of 0 are kept.
VoucherLines buildPurchaseVoucher(const PurchaseBillDraft &bill, const PurchaseVoucherPolicy &policy,
                                  const QString &voucherCode);
// The two lines paying the party from the cash ledger ("CP" for a purchase, "CR" for a return).
VoucherLines buildPurchaseCashVoucher(const PurchaseBillDraft &bill, const PurchaseVoucherPolicy &policy,
                                      const QString &voucherCode);

// Posts the bill's voucher in place of its earlier one (keeping its code) and, with the payment mode shown,
// replaces the cash voucher kept in `vcodecash` (removed when the bill is no longer paid in cash). Runs in
// the caller's transaction; a refused voucher, or a cash voucher that may not be removed, throws a Refusal.
// Returns what the numbering and the postings tell while going on.
[[nodiscard]] QList<Notice> postPurchaseVouchers(const PurchaseBillDraft &bill, Connection &conn);

} // namespace drav
