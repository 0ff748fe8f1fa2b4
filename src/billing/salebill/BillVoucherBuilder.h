#pragma once

#include "accounts/posting/VoucherPosting.h"
#include "billing/salebill/SaleBillDraft.h"
#include "core/Outcome.h"
#include "core/numbering/Voucher.h"

namespace drav {

class Connection;

// What decides the shape of a bill's voucher besides the bill itself.
struct BillVoucherPolicy {
    bool perAccountSales = false; // one sale line per item sale account ("syimsapuac")
    bool partPayLines = false;    // the part payment is posted in the bill's voucher
    bool salesTaxInUse = false;   // "syipstaxreq"
    QString taxLedger;            // the sales-tax category's ledger
};

// The lines of a sale or sale return's voucher: the party first, the sale line (or one per sale account),
// the valued heads, the sales tax and the part payment; every line under `voucherCode`. Lines of amount 0
// are kept (the posting leaves them out).
VoucherLines buildBillVoucher(const SaleBillDraft &bill, const BillVoucherPolicy &policy,
                              const QString &voucherCode);

// The share of the items that the bill's "DISC" head takes off the per-account sale lines, as a percentage
// worked out from the head's final amount (a percentage head may have been rounded); 0 without the head, or
// when the head posts to a ledger of its own.
double billDiscountPercent(const SaleBillDraft &bill);

// Builds the bill's voucher from the settings and the sales-tax category, and posts it in place of what the
// bill had posted before (keeping its voucher code). With `receiptCarriesPartPayment` the part payment is
// left to the receipt's own voucher. A refused voucher throws the posting's Refusal. Returns what the posting
// tells while going on.
[[nodiscard]] QList<Notice> postBillVoucher(const SaleBillDraft &bill, bool receiptCarriesPartPayment,
                                            Connection &conn);

// On a server, a new bill's voucher ahead of its number: `bill.billNo` is the save's own key, which its rows
// carry for the bill number, the voucher code and the lines that name the bill until numberNewBill renames
// them with the bill's rows. What it leaves for the last step is settled by settleHeldPosting.
[[nodiscard]] HeldPosting postBillVoucherAhead(const SaleBillDraft &bill, bool receiptCarriesPartPayment,
                                               Connection &conn);

} // namespace drav
