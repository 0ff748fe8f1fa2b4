#pragma once

#include "billing/grid/BillLines.h"
#include "purchase/bills/PurchaseBill.h"

#include <QString>

namespace drav {

// The quantity, packet and rate columns of the purchase grid.
// "Qty": a zero quantity is asked about; a return may not take more of an item (or of its batch) than the
// stock holds without this bill, counting the free quantity with the quantity.
CellAnswer chkPurchaseQtyValid(CellCall &call);
// "Pur. Packets": the quantity is the packets times the packing.
CellAnswer chkPackQtyValid(CellCall &call);
// "Pur. Rate/Pack": the rate is the rate per pack over the packing; a purchase updates the item master.
CellAnswer chkPurchaseRPackValid(CellCall &call);
// "Pur. Rate": a purchase updates the item master's rates.
CellAnswer chkPurchaseRateValid(CellCall &call);

// The item master follows a purchase rate per unit: the sale rate (with its profit percentage and the rate
// per pack) after a question when "syslapurat" is on, the purchase rate when "sysPurrate" is on. Only a user
// with the item master's right changes it; each write is its own short transaction, never writes 0 and
// leaves a rate history row where one is kept. Rates compare within half a paisa. False, with nothing
// written, when it stopped to ask (the question is in the call's outcome; its answer comes in the call's
// answers when the check runs again).
bool updtMasterRates(CellCall &call, const QString &itemCode, double purchaseRate);

// The batch column: with purchase bill numbers asked for, the row's purchase bill follows the batch.
CellAnswer chkPurchaseBatchValid(CellCall &call);
// "Purchase SNo": a purchase's own number; a return's must name a purchase bill, else the list opens.
CellAnswer chkValidPurcBillNo(CellCall &call);
// The purchase bill a batch of an item came on: a purchase's own number; for a return (and the sale codes)
// the given one when it bought that batch, the one bill that did, a choice among several, or when none did a
// choice among all purchase bills, made through `choose` (the form says why, then opens the list). Empty for
// other codes, when a list was escaped, or when a choice was needed and there is no `choose`.
QString getPurcbillnoFromBatch(const BillLines &bill, const QString &batch, const QString &itemCode,
                               const QString &given, const PurchaseBillChoice &choose);
// The next automatic batch number after the greatest stored one ("B00001" when there is none).
QString autoBatchNumber();
// A barcode typed into a column that names the barcode check: the item with that barcode, or one picked
// from the list (group first with "syipgrpwise"), fills code, name and rate; quantity 1 when there was none.
CellAnswer chkPurchaseBarValid(CellCall &call);

inline const QString kPurchaseQtyAboveStock = QStringLiteral("Sorry the quantity is greater than the stock.");
inline const QString kPurchaseQtyAboveBatchStock =
    QStringLiteral("Sorry the quantity is greater than the stock");
inline const QString kSeveralPurchaseBills =
    QStringLiteral("More than one purchase Bill satisfy the criteria, Please select one");
inline const QString kNoPurchaseBillForBatch =
    QStringLiteral("Sorry no purchase Billno exist for this batchno. Please specify one now ");

} // namespace drav
