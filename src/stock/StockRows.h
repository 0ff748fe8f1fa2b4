#pragma once

#include "core/db/Dialect.h"
#include "core/db/RowWriter.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace drav {

class Connection;
enum class TxCode;

// The one home of the kept stock figures.
//
// The rule: beside the item rows of billtr the program keeps two figures that the sale's stock check reads
// (StockShortfall) instead of summing the rows:
// - item.balance, balance2 and balance3: each item's signed sum of its rows by the one stock rule
//   (StockSign.h), rounded to three decimals;
// - item_Batch_Detail: one row per item and named batch whose signed sum is not zero, with its quantity and
//   the purchase details rebuildBatchDetail gives it.
// Every write of billtr rows, or of what a row counts (its quantities, item, batch, code and stock marks),
// is made here or by the document writer (saveBillItems, deleteBillItems), which move the kept figures in
// the same transaction, under the items' stock locks, so the figures equal the rows whenever a transaction
// ends. scripts/check-stock refuses such a write anywhere else.
//
// Each function runs inside the caller's transaction (its own when there is none): when it fails, the rows
// and the figures are left as they were. A function that moves the figures of many items at once (rows of
// a whole period, a rebuild, the clearing) takes the whole stock's one lock (lockWholeStock), the others the
// items' locks.

// With KeptFigures::AtTheEnd a writer of many parts (a new year's openings chunk by chunk, Close Data's
// deletes and openings) leaves the kept figures to one rebuildKeptStock of its own before its transaction
// ends, under the whole stock's lock, instead of bringing them to the rows at every part.
enum class KeptFigures { Now, AtTheEnd };

// Deletes the rows of billtr that `where` keeps (SQL over billtr, its values bound) and takes back the stock
// they moved. Answers the number of rows deleted.
int deleteStockRows(Connection &conn, const SqlPart &where, KeptFigures figures = KeptFigures::Now);

// A document's cancellation: its rows stay with their quantities and amounts zeroed (the former figures
// kept in the Org columns), and the stock they moved is taken back. Nothing happens when it has none.
void cancelStockRows(Connection &conn, const QString &billNo, TxCode tc);

// Marks the rows of a cancelled document "cancel" 'Y' (a purchase's cancellation leaves them so, after
// cancelStockRows took their stock back), and brings their items' kept figures to them: a cancelled line is
// no purchase of its batch.
void markStockRowsCancelled(Connection &conn, const QString &billNo, TxCode tc);

// Writes rows into billtr as the row writer does (a closing's carried stock, a new year's openings) and
// brings the kept figures of every item they name to their rows (see KeptFigures). Answers the number
// written.
int insertStockRows(Connection &conn, QList<UpdateCollection> rows, KeptFigures figures = KeptFigures::Now);

// Moves every row of item `from` to item `to`, a code change or a merge (the rows of a batch opening,
// numbered by their item's code, take the new number), and brings both items' kept figures to their rows. The
// caller takes both items' stock locks (lockItemStock) at the start of its transaction, before any row lock
// of its own, in the saves' order; they are taken here again for a caller that did not.
void moveStockRows(Connection &conn, const QString &from, const QString &to);

// Stores the item code (icode) and batch (codefld1) of every row of billtr by the code rule
// (core/CodeText.h), an older release's "IT09 " as "IT09" and, on SQLite, its NUL read as a blank, so each
// row counts to the item and batch it names; then makes every kept figure again (a batch row kept under a
// name no bound value can give goes with the rest), under the whole stock's lock. The rows of an item code
// in `keptItems` (a master's code the caller left as it stands) keep it.
struct MendedStockCodes {
    int cells = 0;    // the cells mended
    int nulCells = 0; // those of them that held a NUL
};
MendedStockCodes mendStockCodes(Connection &conn, const QStringList &keptItems = {});

// Deletes every row and empties the kept figures: a conversion that writes the stock again from a count.
void clearStockRows(Connection &conn);

// A conversion that writes the whole stock again (an older release's tables imported into a blank
// database): runs `write`, whose writes of the rows and of the items may be of any shape, as the home's own,
// then makes every kept figure again from the rows before the transaction ends.
void convertWholeStock(Connection &conn, const std::function<void()> &write);

// Makes every kept figure again from the rows (after an import of rows, or as Indexing).
void rebuildKeptStock(Connection &conn);

// Brings the kept figures of these items (every batch of theirs) to their rows.
void refreshKeptStock(Connection &conn, const QStringList &items);

// One kept figure that differs from its rows: an item's balance (batch empty, unit 1, 2 or 3), or a batch's
// row of item_Batch_Detail (unit 1).
struct KeptStockApart {
    QString item;
    QString batch;
    int unit = 1;
    double kept = 0;
    double rows = 0;
};
// Every kept figure that differs from its rows by more than the columns' last decimal. Empty when they hold.
QList<KeptStockApart> keptStockApart(Connection &conn);

} // namespace drav
