#pragma once

#include "billing/grid/BillLines.h"

namespace drav {

class Connection;

// The sale grid's price checks, registered with the others by addSaleCellHooks (ItemChecks). Each leaves its
// messages and questions in the call's outcome.
CellAnswer chkRateValid(CellCall &call);
CellAnswer chkTaxpValid(CellCall &call);
CellAnswer chkDiscpValid(CellCall &call);
CellAnswer chkAddpValid(CellCall &call);
CellAnswer chkRPackValid(CellCall &call);
CellAnswer chkPackingValid(CellCall &call);

// Whether the cell of the column `key` on the line may open for the logged-on user now: the cells that set
// the line's price (rate, MRP per pack, packing) open only with the rate right (mayChangeRates) while the
// line's rate holds a price, at an empty or 0 rate for anyone; the Tax % only with the rate right, whatever
// the rate; every other cell for anyone.
bool saleCellOpens(const BillLines &lines, int row, const QString &key, Connection &conn);

// Writes into the item master, inside the bill's save transaction on `conn`, the values the bill's cells
// carried there (BillLines::masterWrites), judged again by the rights as they stand: the item master's right,
// and for the rate and the tax the rate right; a changed rate leaves a row in the rate history. Only the
// items of the bill's lines (`billItems`, whose stock locks the save holds) take theirs; an item no longer in
// the master takes nothing. Answers a notice naming the items whose values the user may no longer write.
QList<Notice> writeMasterChanges(const QList<ItemMasterWrite> &writes, const QStringList &billItems,
                                 Connection &conn);

inline const QString kBelowMinRate = QStringLiteral("Rate after discount cannot be less than minimum rate");
inline const QString kNegativeRate = QStringLiteral("Rate cannot be less than zero");
inline const QString kDiscOutOfRange = QStringLiteral("Discount percentage must be between 0 and 100");
inline const QString kAddBelowLimit = QStringLiteral("Add percentage cannot be below -100");

} // namespace drav
