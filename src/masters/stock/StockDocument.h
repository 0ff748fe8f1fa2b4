#pragma once

#include "core/Outcome.h"
#include "stock/BillItemRow.h"

#include <QList>
#include <QString>

#include <functional>

namespace drav {

class Connection;

// What the stock documents kept in bill and billtr (stock adjustments "SZ", challans "PC") share: their
// numbers, their saved state and their deletion.

// The number Add proposes: one past the highest saved number of the code, `first` when there is none; empty
// when the series is used up.
QString proposeDocumentNo(Connection &conn, const QString &tc, const QString &first);

// The lowest saved number of the code, and the next or previous one in text order ("" when there is none).
QString firstDocumentNo(Connection &conn, const QString &tc);
QString nextDocumentNo(Connection &conn, const QString &tc, const QString &from, bool forward);

// The number a new document is saved under, inside the save's transaction and under the series lock: the
// proposed one unless another PC saved it meanwhile (bill numbers are unique over the whole bill table),
// else the next free one, with a note for the user. `refusal` is set when the series is used up.
struct DocumentNumber {
    QString billNo;
    QString note;
    QString refusal;
};
DocumentNumber takeDocumentNo(Connection &conn, const QString &tc, const QString &first,
                              const QString &proposed);

// The saved document's state: whether its bill row exists, is cancelled, and the purchase bill that took
// it over (OURBILLNO).
struct DocumentState {
    bool saved = false;
    bool cancelled = false;
    QString ourBillNo;
};
DocumentState documentState(Connection &conn, const QString &billNo, const QString &tc);

// The number a save writes under, inside its transaction: a new document's as takeDocumentNo gives it
// (`note` tells of a changed number); an edited one must be saved, not cancelled and not taken over by a
// purchase bill, and its bill row goes to the history. Returns the refusal ("Please select the " + `what` +
// " to be edited", ...), empty when the save may go on.
QString documentNoForSave(Connection &conn, const QString &tc, const QString &first, const QString &shown,
                          bool adding, const QString &what, QString &billNo, QString &note);

// Inside a save's transaction, after its number: takes the document's stock locks and answers the refusal
// of rows that would leave a batch below zero (`what` + " cannot be saved for 5 in the Item A1\r\n for Batch
// no B1 as it will create the negative balance -2  for this item"), empty when none would (batchShortfall).
QString documentStockRefusal(Connection &conn, const QString &billNo, const QString &tc, const QString &what,
                             const QList<BillItemRow> &rows);

// Deletes a saved document in one transaction: bill row and item rows to the history, the stock its rows
// moved taken back, then both removed. Returns the refusal (editing of saved documents stopped, nothing
// saved under the number: "Please select the " + `what` + " to be deleted", taken over by a purchase bill,
// its stock no longer there to take back: removalRefusal), empty when deleted.
QString deleteStockDocument(Connection &conn, const QString &billNo, const QString &tc, const QString &what);

// Cancels a saved document through `cancel` (the billing area's cancellation, which takes its stock back):
// a blank number ("Please select the Bill to be cancelled"), a cancelled document ("Bill already Cancelled")
// and a blank reason ("Please provide reason for cancellation") are refused with their message; a
// cancellation done tells "Bill Cancelled". Done when cancelled.
Outcome cancelStockDocument(Connection &conn, const QString &billNo, const QString &tc, const QString &reason,
                            const std::function<bool(const QString &billNo, const QString &reason)> &cancel);

} // namespace drav
