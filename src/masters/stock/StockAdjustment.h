#pragma once

#include "core/Outcome.h"
#include "masters/stock/StockDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace drav {

class Connection;
struct ItemBatch;

// One line of a stock adjustment ("SZ"): an item's batch received ("R") or issued ("I"); an empty R/I
// moves no stock. A line marked removed (F6) is kept on screen and left out of the save.
struct AdjustmentLine {
    QString icode;
    QString batch;
    QDateTime expiry; // invalid: none
    QString ri;
    double qty = 0;
    bool removed = false;
};

// An adjustment as the form holds it: its number (proposed at Add, or the one shown when editing), party,
// date and lines.
struct AdjustmentDraft : StockDocumentHead {
    QList<AdjustmentLine> lines;
};

using AdjustmentSaveResult = DocumentSaveResult;

// The number Add proposes: one past the highest saved "SZ" number, "SZ0001" for the first.
QString proposeAdjustmentNo(Connection &conn);

// Saves the adjustment in one transaction: the bill row and the item rows through the stock posting, so
// balances and batch stock follow (an edit takes its old rows back first and keeps their history). A new
// adjustment takes its number under the series lock: a proposed number saved meanwhile by another PC gives
// way to the next free one. Refused with the message and nothing written: editing of saved documents
// stopped, no line to save, a used-up series, an edit of a number that is not saved or is cancelled.
AdjustmentSaveResult saveStockAdjustment(const AdjustmentDraft &draft, Connection &conn);

// Deletes a saved adjustment in one transaction: its rows and bill row go to the history, the stock its rows
// moved is taken back, then both are removed. False (with the message) when none is saved under that
// number or editing of saved documents is stopped.
bool deleteStockAdjustment(const QString &billNo, Connection &conn, QString *message = nullptr);

// A saved adjustment: bill row and lines in stored order; billNo empty when there is none.
struct SavedAdjustment {
    QString billNo;
    QString acode;
    QDateTime date;
    bool cancelled = false;
    QList<AdjustmentLine> lines;
};
SavedAdjustment loadStockAdjustment(const QString &billNo, Connection &conn);

// The first, next or previous adjustment number in text order ("" when there is none).
QString firstAdjustmentNo(Connection &conn);
QString nextAdjustmentNo(const QString &from, bool forward, Connection &conn);

// Cancellation of a saved bill by number and code, as the billing area does it for every bill (installed by
// the program at start: the stock area cannot reach it). Returns true when the bill was cancelled; every
// other outcome has shown its message.
using BillCanceller = std::function<bool(const QString &billNo, TxCode tc, const QString &reason)>;
void setBillCanceller(BillCanceller canceller);
// Cancels the adjustment through the installed canceller; refuses a blank number ("Please select the Bill
// to be cancelled"), a cancelled adjustment ("Bill already Cancelled") and a blank reason ("Please provide
// reason for cancellation"), each with its message and nothing changed.
Outcome cancelStockAdjustment(const QString &billNo, const QString &reason, Connection &conn);

// The batch F7 gives an adjustment line: its number and expiry.
struct AdjustmentBatch {
    QString batch;
    QDateTime expiry; // invalid: none
};
// The batch picker belongs to the billing forms; the program installs it here. It is handed the item's
// batches and answers the last batch marked, or nothing when none was.
using AdjustmentBatchChooser =
    std::function<std::optional<AdjustmentBatch>(const QString &icode, const QList<ItemBatch> &batches)>;
void setAdjustmentBatchChooser(AdjustmentBatchChooser chooser);
// The batch of a line of item `icode`: the typed batch when it holds stock (its expiry filled in), else the
// one chosen from the item's batches (an expired one may be taken). The adjustment's own saved rows do not
// count in the balances. Nothing when none was chosen.
std::optional<AdjustmentBatch> chooseAdjustmentBatch(const QString &icode, const QString &typedBatch,
                                                     const QString &billNo, Connection &conn);

} // namespace drav
