#pragma once

#include "billing/salebill/SaleBillDraft.h"
#include "billing/salebill/SaleSavePlan.h"
#include "core/Outcome.h"

#include <QString>

namespace drav {

class Connection;
class HospitalOnce;

// What a save of a sale bill left behind.
struct BillSaveResult {
    bool saved = false;
    QString billNo;
    QString receiptNo;    // the part payment's (or the twin's cash-sale) receipt, when one was written
    QString patientCode;  // the counter patient named on the bill
    QString hospitalTrid; // the posting into the admitted patient's hospital bill
    QString hospitalCrNo; // the hospital credit note of a return
    // Saved here, but Zu's commit failed after ours: nothing of the bill is in Zu (the user has been told);
    // resendSaleBillToHospital sends it without saving the bill again.
    bool hospitalPending = false;
    // Refused by the judge of the stored bill inside the save (a right, the edit stop, the lock): nothing the
    // clerk types changes it.
    StoredRefusal storedRefusal = StoredRefusal::None;
    Outcome outcome; // what the form shows, in order, or the question it asks before calling again
};

// Saves a sale bill or sale return in one transaction: its number, the history of an edited bill, the bill
// row, the item rows with their stock, the heads (with the sales-tax heads), the counter patient, the
// voucher, a part-payment receipt and, when linked, the posting into the admitted patient's hospital bill.
// The number of a new bill is settled inside the transaction: a blank one in counter mode is drawn from the
// counter of the bill's code and kind; a shown one is kept when free, and one another PC saved meanwhile
// moves to the next free number of `series` (empty: any series), which the user is told after the commit.
// Questions come first: the outcome asks one and the form calls again with `answers`. Any failure rolls
// everything back (the counters included), puts back the number `bill` had, answers saved false and leaves
// the failure's text and its source in the outcome. The bill's lines without an item
// code are neither counted nor saved. On success `bill` holds the number and patient code that were written.
// `hosp` is the hospital as this press of OK has reached it so far (by the final checks): a failure they
// told refuses the save without a second word. Without it the save reaches the hospital itself.
BillSaveResult saveSaleBill(SaleBillDraft &bill, Connection *conn = nullptr, const QString &series = {},
                            const Answers &answers = {}, HospitalOnce *hosp = nullptr);

// What a sale save is told, read once: the bill as the form holds it, the shop's settings and the sale
// account's wish for a voucher. `planSaleSave` decides the save's course from it.
SaleSaveFacts saleSaveFacts(const SaleBillDraft &bill, Connection &conn);

// Sends a saved bill's part to Zu again (its posting into the patient's hospital bill, its credit note, its
// lines in the linked books) when Zu's commit failed after ours: nothing of the pharmacy's is written again
// but the bill's Zu number. A bill that carries a Zu number already is refused. `saved` tells whether Zu
// now has it; the outcome carries every failure.
BillSaveResult resendSaleBillToHospital(const SaleBillDraft &bill);

// The quantity total the form shows, over the lines that are saved (those with an item), to the places of
// the bill row's `totqty`: every road that writes a sale bill's row writes it.
double billTotalQuantity(const SaleBillDraft &bill);

// The bill's head rows in place of those it had: its heads and, when the sales tax is in use, the sales-tax
// and against-form rows.
void writeBillHeads(const SaleBillDraft &bill, bool salesTaxInUse, Connection &conn);
// The cash sale's two "SC" lines in the linked accounting books under the bill number, replacing those the
// bill had there; `books` is the hospital connection inside the caller's linked save. Answers what the
// posting left for the form to show.
[[nodiscard]] QList<Notice> postCashSaleToBooks(const SaleBillDraft &bill, const QString &receiptNo,
                                                Connection &books);

} // namespace drav
