#pragma once

#include <QList>
#include <QString>

namespace drav {

class Connection;
class Dialect;
enum class TxCode;

// One batch of one item, the key of item_Batch_Detail.
struct BatchKey {
    QString icode;
    QString batch;
};

// Whether a row of billtr (or of the alias `table`) is not cancelled: neither marked so (cancel "Y") nor
// zeroed by the cancellation of its bill (quantity 0, its former one in OrgQty), which may leave the mark as
// it was. A cancelled line is no purchase: no batch's rate, details, last bill or day is read from it. The
// one test every reader of a batch's purchases goes by.
QString liveRowSql(const QString &table = QStringLiteral("billtr"));

// Whether a row of billtr is a live receipt whose details (MRP, packing, expiry ...) its batch carries: a
// row of a purchase-type document ("PU", "CO", "PC") that is not cancelled.
QString batchReceiptRowSql(const QString &table = QStringLiteral("billtr"));

// Whether a row of billtr says something of its batch's purchase: a live purchase ("PU") or carried-in
// opening row ("CO", or "IO", the one row Close Data carries an item kept without batches in).
QString batchPurchaseRowSql();

// What a row of billtr says of its batch's purchase, as SQL over billtr for a grouping by batch (NULL for a
// row that says nothing): the rate, the bill and the day. A live purchase ("PU") says its own. A carried-in
// opening row ("CO", "IO") counts as one: its rate is the rate the batch was carried at, and the closings
// write onto it the bill and day the batch was last bought on (purcbillno, pickdate), so a batch carried
// into the year keeps its purchase through any rebuild. The greatest rate is the batch's; its bill and day
// are those of one row, its latest purchase (batchPurchaseOrderSql), so a back-dated bill never lends its
// number to another purchase's day. A cancelled line says nothing (batchPurchaseRowSql).
QString batchPurchaseRateSql();
QString batchPurchaseBillSql();
QString batchPurchaseDaySql();

// The order of a batch's rows, its latest purchase first: by the day, then the bill, then the line (sno,
// the line's place in its document) that the rows say of the purchase; rows that say none come last. The
// bill compares ignoring case on both kinds.
QString batchPurchaseOrderSql(const Dialect &d);

// The latest purchase of each batch among the rows of billtr that `where` keeps (" AND ..." over billtr,
// whose parameters the caller binds for it), as a table for a join: icode, batch (the caller's expression of
// the batch over billtr), pbill and pday, one row per batch.
QString latestBatchPurchasesSql(const Dialect &d, const QString &batch, const QString &where);

// Recomputes the batch table's rows of every batch that the stored rows of one document (its number and
// code together) touch, inside the caller's transaction: after a change that keeps the rows' stock but
// changes what the batch table copies from them (a renumbered purchase bill).
void refreshDocumentBatches(Connection &conn, const QString &billNo, const QString &tc);

// Copies the item master's unit, group and maker into the item's batch rows, inside the caller's
// transaction: after the item master row changed.
void refreshBatchItemDetails(Connection &conn, const QString &itemCode);

// Makes the index on item and batch that the per-batch updates find their row by, when it is missing.
void ensureBatchDetailIndex(Connection &conn);

// Makes the "Indexing" command end with rebuildBatchDetail, shown as "Create the Batchwise Table....".
void installBatchDetailRebuild();

} // namespace drav
