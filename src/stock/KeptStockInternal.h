#pragma once

#include "stock/BatchDetail.h"
#include "stock/ItemBalance.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace drav {

class Connection;
enum class TxCode;

// The kept figures' own functions beneath their home (StockRows.h, the document writer): each writes an
// item's balances or the batch table by itself, so only the home calls them, in the transaction that
// writes the rows they count, under its scope (StockGuard.h). scripts/check-stock refuses an include of
// this header anywhere else in src/; the rest of the program calls the home (rebuildKeptStock,
// refreshKeptStock, ...). Tests and benchmarks may reach them to check what the home keeps.

// Moves an item's balances relative to their current value (NULL counts as 0), so a change another PC
// makes to the same item at the same moment is kept. Returns 0 when the item is not in the master.
int moveItemBalance(Connection &conn, const QString &itemCode, const StockQty &delta);
// The same for several items at once, one statement for up to a hundred of them: a bill's items are moved
// while their locks are held, so every round trip saved there is time another counter does not wait.
// Each code appears once; zero changes are skipped.
void moveItemBalances(Connection &conn, const QList<QPair<QString, StockQty>> &deltas);

// current: recomputes item.balance, balance2 and balance3 of every item from billtr, in one transaction
// (a failure leaves the old balances); an item without rows gets 0.
// Otherwise: fills this connection's work table "tempitembal" (code, tmpbal, tmpbal2, tmpbal3) with each
// item's balances before the day after `date`, so reports as of a date never write into shared tables.
void updItemBalances(bool current, const QDateTime &date = {}, Connection *conn = nullptr);

// The name of the per-connection work table that updItemBalances(false, ...) fills.
QString tempItemBalTable();

// A change of one batch's balance by a writer of billtr; `purchase` when the rows changed are of a
// purchase-type document ("PU", "CO", "PC"), whose details the batch row carries.
struct BatchChange {
    QString icode;
    QString batch;
    double qty = 0;
    bool purchase = false;
};

// Carries changes into item_Batch_Detail inside the caller's transaction: a batch whose details may have
// changed, or that has no row yet, is recomputed from billtr; any other moves by its change relative to
// its current balance. A batch left at zero loses its row. The result equals rebuildBatchDetail's.
void postBatchChanges(Connection &conn, const QList<BatchChange> &changes);

// The same for the rows of a purchase-type document (its number and code: a purchase, a challan purchase)
// written where none of its rows were stored: they only add to their batches, so a batch that has its row
// moves by them and keeps the higher of each detail, in one statement for the document, whatever the batch's
// history. The result equals rebuildBatchDetail's.
void postAddedPurchaseBatches(Connection &conn, const QString &billNo, TxCode code,
                              const QList<BatchChange> &changes);

// Recomputes the item_Batch_Detail rows of these batches from billtr, inside the caller's transaction.
// Every writer of billtr calls it for the batches it touched (before and after), so the table always
// equals what rebuildBatchDetail would give. Blank batches are ignored.
void refreshBatchDetail(Connection &conn, const QList<BatchKey> &keys);

// Empties item_Batch_Detail and fills it from billtr in one transaction: one row per item and non-blank
// batch whose signed balance is not zero, with the purchase details of its live purchase-type rows
// (batchReceiptRowSql) and the rate, bill and day of its purchases and carried-in opening rows
// (batchPurchaseRateSql). A failure leaves the table as it was.
void rebuildBatchDetail(Connection *conn = nullptr);

} // namespace drav
