#pragma once

#include "billing/grid/BillGridColumn.h"
#include "billing/grid/BillTotals.h"
#include "core/numbering/TxCode.h"

#include <QList>
#include <QSize>
#include <QString>

namespace drav {

class Connection;

// The two kinds of sale bill form.
enum class SaleMode { Sale, SaleReturn };
// "SALE" is a sale and "SALERETU" a return (trimmed, any case); "SA" and "SR" are their codes.
SaleMode saleModeOf(const QString &formType);
TxCode saleTc(SaleMode mode);

// The screen the columns are chosen for, in pixels; the column set tests it at 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;
// Whether a screen of that size (available pixels) is large enough for the wide description and the unit.
bool isLargeBillScreen(QSize screenPixels);

// Appends a column of a bill's item grid: its key, caption, width, type ("C", "N" or "D"), its when and
// valid hooks, whether it may be edited and whether the cursor stops in it.
void addBillColumn(BillGridColumns &cols, const char *key, const QString &caption, int width,
                   const char *type, const char *when, const char *valid, bool edit, bool stop);

// Builds the item grid's columns of the mode from the settings (read over the connection), the user's
// discount right and the screen size.
BillGridColumns buildSaleColumns(SaleMode mode, QSize screenPixels, Connection *conn = nullptr);
// Whether the logged-on user may change discounts: a manager, or "syisdisuser" yes.
bool isAllowedDiscount(Connection *conn = nullptr);

// The head codes that never appear among a bill's heads (the sales tax and its form have their own boxes).
bool isHiddenHeadCode(const QString &code);
// The bill heads in use for the transaction code, in their order, hidden codes left out.
QList<TotalsHead> loadBillHeads(TxCode tc, Connection *conn = nullptr);
// The formula the head master holds for "STAX" of the code, trimmed; empty when none.
QString staxFormula(TxCode tc, Connection *conn = nullptr);

// The form-wide switches read with the columns and heads.
struct SaleBillSwitches {
    bool staxRequired = true; // the sales-tax frame is placed
    bool roundItemsTotal = false;
    bool roundTax = false;
    bool partPayment = false;
    bool showBillType = false; // "syispbillno"
    QString discountRounding;  // "syisdprnd" as stored
};
SaleBillSwitches readSaleBillSwitches(SaleMode mode, bool creditTwin, Connection *conn = nullptr);

} // namespace drav
