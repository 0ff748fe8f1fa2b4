#pragma once

#include "billing/grid/BillLines.h"
#include "billing/salebill/PriceChecks.h"
#include "masters/stock/ZeroQuantity.h"

namespace drav {

// Registers the When and Valid hooks of the sale bill grid under their stored names in lower case
// ("chkitemvalid", "chkqtyvalid", ...). Every hook works on the bill through BillLines only and leaves its
// messages and questions in the call's outcome; a database error inside one is told there and refuses the
// cell.
void addSaleCellHooks(CellHookTable &table);

// The checks one by one, for callers that run them directly (the item check runs the batch check).
CellAnswer chkItemValid(CellCall &call);
// The item check for a line whose quantity was set first (a pending order line): the quantity stays.
CellAnswer checkItemCode(CellCall &call, bool keepQty);
CellAnswer chkCodefld1Valid(CellCall &call);
CellAnswer chkQtyValid(CellCall &call);
CellAnswer chkQty2Valid(CellCall &call);
CellAnswer chkBarValid(CellCall &call);

// Whether the line's batch cell has nothing to take: batches are picked (not keyed) and the line's item is
// not kept by batch. A sale's batch cell never stops then; a return's stops only for an item kept by batch
// with no sold batch picked.
bool batchCellUnused(const BillLines &bill, int row);

// The item's last purchase rate raised by its fixed profit percentage (fixper); 0 when never purchased.
double lastPurchaseRate(const QString &itemCode);

inline const QString kQtyAboveBatchStock = QStringLiteral("Sorry the quantity is greater than the stock");
inline const QString kQtyAboveStock = QStringLiteral("Sorry the quantity is greater than the stock.");
// The refusal of a quantity above the item's stock, naming the item and the stock it has left for the line.
QString qtyAboveStockText(const QString &code, const QString &name, double stock);
inline const QString kQtyAboveStockAsk =
    QStringLiteral("sorry the quantity is greater than the stock.Do you want to continue?");
inline const QString kNoItemSelected = QStringLiteral("No Item Selected");
// The refusal of a sale's item kept by batch that has no batch in stock.
QString noBatchInStockText(const QString &code, const QString &name);

} // namespace drav
