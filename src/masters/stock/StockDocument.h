#pragma once

#include "core/Outcome.h"
#include "core/numbering/TxCode.h"
#include "core/rights/SaveJudge.h"
#include "stock/BillItemRow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace drav {

class Connection;

// What the stock documents kept in bill and billtr (stock adjustments "SZ", challans "PC") share: their
// numbers, their saved state and their deletion.

// The number Add proposes: one past the highest saved number of the code, `first` when there is none. A
// used-up series raises error 111 "No new number can be generated in series " and the series (CH, SZ).
QString proposeDocumentNo(Connection &conn, TxCode tc, const QString &first);

// The lowest saved number of the code, and the next or previous one in text order ("" when there is none).
QString firstDocumentNo(Connection &conn, TxCode tc);
QString nextDocumentNo(Connection &conn, TxCode tc, const QString &from, bool forward);

// The number a new document is saved under, inside the save's transaction and under the series lock: the
// proposed one unless another PC saved it meanwhile (bill numbers are unique over the whole bill table),
// else the next free one, unasked: the window never lets the number be typed, so it is only a proposal, and
// the window shows the number saved. `refusal` is set when the series is used up.
struct DocumentNumber {
    QString billNo;
    QString refusal;
};
DocumentNumber takeDocumentNo(Connection &conn, TxCode tc, const QString &first, const QString &proposed);

// The saved document's state: whether its bill row exists, is cancelled, and the purchase bill that took
// it over (OURBILLNO).
struct DocumentState {
    bool saved = false;
    bool cancelled = false;
    QString ourBillNo;
};
DocumentState documentState(Connection &conn, const QString &billNo, TxCode tc);

// The number a save writes under, inside its transaction: a new document's as takeDocumentNo gives it; an
// edited one must be saved, not cancelled and not taken over by a purchase bill, and its bill row goes to
// the history. `refusal` is "Please select the " + `what` +
// " to be edited", ..., empty when the save may go on.
DocumentNumber documentNoForSave(Connection &conn, TxCode tc, const QString &first, const QString &shown,
                                 bool adding, const QString &what);

// Inside a save's transaction, after its number: takes the document's stock locks and answers the refusal
// of rows that would leave a batch below zero (`what` + " cannot be saved for 5 in the Item A1\r\n for Batch
// no B1 as it will create the negative balance -2  for this item"), empty when none would (batchShortfall).
QString documentStockRefusal(Connection &conn, const QString &billNo, TxCode tc, const QString &what,
                             const QList<BillItemRow> &rows);

// What a save answers: whether it saved, the number saved under (another than proposed when that one was
// taken meanwhile) and the refusal (empty otherwise), with what of the stored document refused it.
struct DocumentSaveResult {
    bool saved = false;
    QString billNo;
    QString message;
    StoredRefusal storedRefusal = StoredRefusal::None;
};

// "May this stock document be saved now", by the one judge of a stored document's save (core/rights/
// SaveJudge.h) with a stock document's rules: no right of a kind of document names it (its window's menu
// right gates it), and the shop's edit stop holds its edits and, for the stock adjustment, its new ones
// too; read from the database as it stands, in the window's words. Its window asks it when OK is pressed,
// and the save again inside its transaction.
SaveVerdict judgeStockDocumentSave(TxCode tc, bool adding, Connection &conn);

// A document's head as its window holds it: the number (proposed at Add, or the one shown when editing),
// party and date, and whether it is new.
struct StockDocumentHead {
    QString billNo;
    QString acode;
    QDateTime date;
    bool adding = true;
};

// A document as a save takes it: its code, the first number of its series, its name in messages, its head,
// the bill row's own columns beside billno, acode, date and tc, and its item rows made once the number is
// known.
struct StockDocumentSave {
    TxCode tc;
    QString first;
    QString what;
    StockDocumentHead head;
    QList<std::pair<QString, QVariant>> billColumns;
    std::function<QList<BillItemRow>(const QString &billNo)> rows;
};

// Saves the document in one transaction: its number (documentNoForSave), the stock refusal of its rows
// (documentStockRefusal), the bill row and the item rows through the stock posting. Nothing is written when
// refused.
DocumentSaveResult saveStockDocument(Connection &conn, const StockDocumentSave &doc);

// Deletes a saved document in one transaction: bill row and item rows to the history, the stock its rows
// moved taken back, then both removed. Returns the refusal (editing of saved documents stopped, nothing
// saved under the number: "Please select the " + `what` + " to be deleted", taken over by a purchase bill,
// its stock no longer there to take back: removalRefusal), empty when deleted.
QString deleteStockDocument(Connection &conn, const QString &billNo, TxCode tc, const QString &what);

// Cancels a saved document through `cancel` (the billing area's cancellation, which takes its stock back):
// a blank number ("Please select the Bill to be cancelled"), a cancelled document ("Bill already Cancelled")
// and a blank reason ("Please provide reason for cancellation") are refused with their message; a
// cancellation done tells "Bill Cancelled". Done when cancelled.
Outcome cancelStockDocument(Connection &conn, const QString &billNo, TxCode tc, const QString &reason,
                            const std::function<bool(const QString &billNo, const QString &reason)> &cancel);

} // namespace drav
