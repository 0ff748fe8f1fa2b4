#pragma once

#include "core/db/RowWriter.h"
#include "core/numbering/TxCode.h"
#include "stock/BillItemRow.h"

#include <QList>
#include <QString>

#include <functional>

namespace drav {

class Connection;

// Replaces every stored item row of one document in billtr by `rows` and keeps the stock in step: the
// items' balance, balance2 and balance3 move by the difference between the old and the new rows (relative
// updates), and item_Batch_Detail is refreshed for every batch the old or new rows touch.
// The document is the first row's: its bill number and transaction code together; for opening stock
// ("CO", "IO") all rows of the first row's item with that code; for purchase opening ("PO") all rows of its
// item and account. Answers the document's code (the first row's). With isNewDocument false the stored
// rows are first copied into the bill history. Runs inside the caller's transaction (its own when there
// is none): when any row fails, billtr, the balances and the batch table are left as they were.
// An empty collection is refused with AppError 1122 before anything is changed; so is a line whose item the
// master does not hold, read under the items' stock locks (itemGoneText), since a code change, merge or
// deletion on another PC may have taken it since the bill was opened. With affectStock false the
// rows are written marked notIncludeinStockHand, so that by the one stock rule they count nowhere (no
// balance, batch or stock reader); the stored rows they replace are taken back as always. `columns` builds
// the billtr columns of one row (sno counts from 1); billItemColumns when none is given.
using ItemColumnsFn = std::function<UpdateCollection(const BillItemRow &row, const QString &tc, int sno,
                                                     const QString &grp, const QString &unit)>;
QString saveBillItems(const QList<BillItemRow> &rows, bool isNewDocument, Connection *conn = nullptr,
                      bool affectStock = true, const ItemColumnsFn &columns = {});

// A new sale's rows on a server, where its save takes its items' locks and moves their kept stock in its
// last step, so that a counter holds its items from there to its commit only (a check of their stock made
// before is made again under the locks). writeBillItemsAhead writes the rows under the save's own key (their
// bill number) and leaves the kept stock as it was; lockBillItemsStock takes the rows' items' locks in one
// statement and one order, then reads the items again under them: the refusal of a line whose item is gone
// or that needs a batch, or empty; settleBillItemsStock moves the kept stock by the rows. Inside the caller's
// transaction, in that order; rows of a purchase-type or opening document are refused.
void writeBillItemsAhead(const QList<BillItemRow> &rows, Connection &conn);
QString lockBillItemsStock(const QList<BillItemRow> &rows, Connection &conn);
void settleBillItemsStock(const QList<BillItemRow> &rows, Connection &conn);

// What a save says of a line whose item the master no longer holds.
QString itemGoneText(const QString &itemCode);
// itemGoneText for the first of the lines' items (blank codes aside) the master does not hold; empty when it
// holds them all. Read under the items' stock locks (lockDocumentStock), before a save judges their stock,
// it holds until the commit: every code change, merge and deletion takes those locks first.
QString itemsGoneRefusal(Connection &conn, const QStringList &itemCodes);

// Removes the stored rows of a document (opening stock: of that item) and takes their stock back, in the
// same way; nothing happens when there are none.
void deleteBillItems(const QString &billNo, const QString &tc, const QString &itemCode = {},
                     Connection *conn = nullptr);
inline void deleteBillItems(const QString &billNo, TxCode tc, const QString &itemCode = {},
                            Connection *conn = nullptr)
{
    deleteBillItems(billNo, txCodeText(tc), itemCode, conn);
}

} // namespace drav
