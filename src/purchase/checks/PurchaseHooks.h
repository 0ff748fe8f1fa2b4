#pragma once

#include "billing/grid/BillLines.h"

#include <QStringList>

namespace drav {

class PurchaseBill;

// The checks the purchase grid's columns name: the item code (a code of the item master, its name and
// group filled in), the row's account, the expiry date, the MRP per unit kept in step with the rate per pack
// and the packing, and the hooks that take any value.
CellHookTable purchaseCellHooks();

// The question asked of a batch bought with an expiry before the bill's date (No the default).
QString expiredPurchaseQuestion(const QString &icode);
// Whether a batch of that expiry, bought on that day, is to be asked about as already expired. An expiry cell
// that was blank and is left with the date its editor proposes for a blank cell (the first of this month)
// was passed over, not given an expiry: it is not asked about.
bool expiredOnPurchase(const QDate &expiry, const QDate &billDate, bool cellWasBlank);
// The expiry cell of a purchase: an expiry before the bill's date asks that question and is refused unless
// answered Yes; any other expiry, and any other kind of bill, passes.
CellAnswer chkExpiredPurchase(CellCall &call);

// Whether the column's editor is a text box that keeps the focus while a check leaves it blank.
bool isBlankRefusingEditor(QChar type, const QString &key);

// Fills the row from the item master for the code (name and group); false when the item master has no such
// code. A free item also carries the code of the item it comes with and "Y" as free, and is marked free.
bool fillItemRow(PurchaseBill &bill, int row, const QString &code, const QString &freeWith = {},
                 bool isFree = false);

// The free items chosen for the item of `row`: each becomes a new line at the end, filled from the item
// master, marked free with that item and copied into its line; the totals follow. The codes come in the
// order the list hands them over; a blank code adds nothing. Answers the rows added.
QList<int> addFreeItems(PurchaseBill &bill, int row, const QStringList &codes);
// The multiple-choice list of items "Choose Free Items  ": the codes in the order the list hands them back
// (the first one chosen comes last); empty when the list was closed without a choice.
QStringList chooseFreeItems();

} // namespace drav
