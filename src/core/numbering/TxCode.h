#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

namespace drav {

// The transaction codes the program itself acts on. Each is stored as its two-letter text (`tc` of bill,
// billtr, accounts and the other document tables); `txCodeText` and `txCodeFrom` are the one mapping.
enum class TxCode {
    Sale,            // "SA"
    SaleReturn,      // "SR"
    SaleRefund,      // "ST"
    Purchase,        // "PU"
    PurchaseReturn,  // "PR"
    ChallanPurchase, // "PC"
    ChallanSale,     // "CS"
    ChallanGot,      // "CG"
    PurchaseOpening, // "PO"
    BatchOpening,    // "CO": opening stock, one row per batch
    ItemOpening,     // "IO": opening stock, one row per item
    ConsignmentSale, // "OS": its rows never touch stock
    OpeningBalance,  // "OP"
    CreditNote,      // "CN"
    DebitNote,       // "DN"
    CashReceipt,     // "CR"
    CashPayment,     // "CP"
    BankReceipt,     // "BR"
    BankPayment,     // "BP"
    Journal,         // "JV"
    BalancePayment,  // "MP": a patient's credit bills paid later
    PurchaseOrder,   // "PE"
    SaleOrder,       // "SO": an indent
    FactoryIssue,    // "FI"
    FactoryReceipt,  // "FR"
    IssueAssembly,   // "IA"
    JobWorkReceipt,  // "JR"
    ConsigneeEntry,  // "CE": a consignment voucher
    // The chit vouchers, opened alike by the chit auction window.
    ChitCC,          // "CC"
    ChitCA,          // "CA"
    ChitCI,          // "CI"
    ReceiptSD,       // "SD": a receipt that the receipt style "S" prints with the "SR" layout
    StockAdjustment, // "SZ": batches received or issued by hand
};

// The stored text of a code.
QString txCodeText(TxCode code);
// The code a stored text names (trimmed, any case); nothing for a code the program does not act on.
std::optional<TxCode> txCodeFrom(const QString &text);
// The code a text names exactly as it is stored (two capitals, no blanks): the comparison the documents and
// their layouts make, where a code in small letters names nothing.
std::optional<TxCode> txCodeOf(const QString &text);
// Whether a text names one of the codes exactly as stored.
bool isTxCode(const QString &text, std::initializer_list<TxCode> codes);
// Codes whose rows receive stock into batches: purchases, challan purchases and batch openings.
bool receivesIntoBatches(TxCode code);

} // namespace drav
