#pragma once

#include "core/numbering/TxCode.h"
#include "stock/BillItemRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The stock of an item batch by the one stock rule, leaving out the rows of one bill (number and code
// together; none left out when the number is blank); item and batch compare ignoring case and outer blanks.
// With byBatch false, the stock of all the item's batches. It is read from what the stock posting keeps in
// the same transaction as the rows (the batch table, the item's balance) less the bill's own rows, so its
// cost does not grow with the batch's history; an item the master lacks is summed from its rows.
double stockWithout(const QString &icode, const QString &batch, const QString &billNo, const QString &tc,
                    Connection &conn, bool byBatch = true);
// The statement that sums every row of an item (byBatch: of one of its batches) by the stock rule, where no
// kept figure stands; its values are the item, then the batch.
QString stockByRowsSql(bool byBatch);
inline double batchStockWithout(const QString &icode, const QString &batch, const QString &billNo,
                                const QString &tc, Connection &conn)
{
    return stockWithout(icode, batch, billNo, tc, conn, true);
}

// An item batch, or with byBatch false all the item's batches, whose stock a check asks for.
struct StockAsk {
    QString icode;
    QString batch;
    bool byBatch = true;
};
// The stock of each ask as stockWithout gives it, in the order of `asks`, leaving out the same bill. Every
// ask of a bill goes in one statement (a very long bill in a few): a save judges all its batches again
// inside its transaction, and on a server each statement is a round trip.
QList<double> stocksWithout(const QList<StockAsk> &asks, const QString &billNo, const QString &tc,
                            Connection &conn);
// Whether each item is kept by batch (its "batchopt" is Y), in the order of `icodes`; one statement for all.
QList<bool> itemsKeptByBatch(const QStringList &icodes, Connection &conn);

// An item batch that a change of a document would leave below zero.
struct BatchShortfall {
    QString icode; // as met first: in the document's stored rows, else in its new rows
    QString batch;
    QString desc;
    double quantity = 0; // what the document's new rows hold of the batch
    double left = 0;     // the batch's stock after the change
};

// Whether replacing a document's stored rows (number and code together) by `rows` (none: the document is
// deleted or cancelled) would leave an item batch below zero. Rows are summed per item and batch by their
// stock signs; only a batch the change lowers is judged, against its stock without the document, so a
// batch already short is never made an obstacle to a change that does not take more of it. The first such
// batch in the order met (stored rows first), or nothing; nothing at all while "syisqtbal" ("Check Quantity
// Balance in Sale") is no, the shop's way of letting stock go below zero. Read under the document's stock
// locks (lockDocumentStock) it stays true until the transaction ends.
// The text form serves a stored bill of any code (Bill Cancel, Delete Bill).
std::optional<BatchShortfall> batchShortfall(Connection &conn, const QString &billNo, const QString &tc,
                                             const QList<BillItemRow> &rows = {});
inline std::optional<BatchShortfall> batchShortfall(Connection &conn, const QString &billNo, TxCode tc,
                                                    const QList<BillItemRow> &rows = {})
{
    return batchShortfall(conn, billNo, txCodeText(tc), rows);
}

// The refusal of a cancellation or deletion that would leave the batch below zero, by the document's code:
// "We cannot cancel this purchase invoice as this will create a negative Balance of -8 in the Item A1 Name
// Amoxycillin\r\n for Batch no B1"; a code the program does not name (nothing) is a "bill".
enum class StockRemoval { Cancel, Delete };
QString removalRefusal(const BatchShortfall &shortfall, std::optional<TxCode> tc, StockRemoval removal);

// The refusal of a quantity above a batch's stock, naming the item (with its name when given), the batch
// and the stock: "Sorry the quantity is greater than the stock. Item A1 (Amoxycillin) Batch B1: 5 in stock."
QString batchStockShortText(const QString &icode, const QString &name, const QString &batch, double stock);

// The refusal of a line of an item kept by batch that names no batch: "Sorry Batch No Not Blank For Item A1".
QString batchNotBlankText(const QString &icode);

} // namespace drav
