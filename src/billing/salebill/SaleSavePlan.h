#pragma once

#include "core/Outcome.h"

#include <QString>
#include <optional>

namespace drav {

// Where a sale bill's save posts in the hospital's database.
enum class HospitalPosting {
    None,         // not linked, not an admitted patient's bill, or a return that sends nothing
    PatientBill,  // a sale into the admitted patient's hospital bill
    NegativeBill, // a return as a negative line of the patient's hospital bill ("syngtvbill")
    CreditNote,   // a return as a hospital credit note ("sysrDRAVcr")
};

// How a sale bill's number is settled inside the save.
enum class BillNumbering {
    Counter,      // a new bill without a number: drawn from `SaleSavePlan::counter`
    ConfirmShown, // a new bill's shown number: kept when free, else the series' next free one
    Kept,         // an edited bill keeps its number
};

// What a sale save is told: the bill as the form holds it, the shop's settings and the database's answers.
struct SaleSaveFacts {
    bool sale = true;           // "SA"; false: a return "SR"
    bool cash = true;           // the bill's own Cash choice
    bool credit = false;        // its Credit choice (a bill may have neither)
    bool postingExempt = false; // its Cash or Credit kind is kept out of the hospital ("syzucashent", ...)
    bool creditCard = false;
    bool runningBill = false;
    bool newBill = true;
    bool creditTwin = false;
    bool cashTypeOfSale = false; // the form's type of sale is "CASH"
    bool hasNumber = false;
    bool hasRegNo = false;
    bool hasTrid = false;
    bool hasCrNo = false;
    bool partPayment = false;        // a part payment above zero
    bool receiptDateOk = true;       // no receipt is dated after the bill
    bool saleAccountVouchers = true; // the sale account wants its voucher
    // settings and links
    bool linked = false;
    bool ipdMode = false;
    bool useCounters = false;
    bool returnUsesSaleSeries = false;
    bool partPayAllowed = false; // "syspartpay" and "syspayallw"
    bool receiptOnCashSale = false;
    bool creditNoteOn = false;
    bool negativeBillOn = false;
    bool booksOn = false;
    bool returnLimitOn = false;
};

// A sale save's course, decided once before anything is written; the save follows it.
struct SaleSavePlan {
    std::optional<Notice> refusal; // refused before anything is written
    bool runningBillClash = false; // refused too when the hospital can be reached
    HospitalPosting posting = HospitalPosting::None;
    bool books = false; // the cash sale into the linked accounting books
    BillNumbering numbering = BillNumbering::Kept;
    QString counter;                     // "CAS", "CRS", "SRT", "SRX"
    bool returnSeriesClashCheck = false; // a return drawn from the sale series must not hit a saved return
    bool partReceipt = false;
    bool cashReceipt = false;
    bool receiptFollowsNet = false; // an edited cash sale's own receipt takes the edited net
    bool voucher = true;
    bool returnLimited = false; // judged again against what the patient holds, with the stock locked

    bool writesHospital() const { return posting != HospitalPosting::None || books; }
};

SaleSavePlan planSaleSave(const SaleSaveFacts &f);

// The refusal of a bill the hospital's database already holds (its "TRID" is set), wherever such a bill would
// be saved again.
QString linkedWithHospitalText();

} // namespace drav
