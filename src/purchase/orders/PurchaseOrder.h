#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace drav {

class Connection;

// One line of a purchase order as the grid holds it.
struct PurchaseOrderLine {
    QString icode;
    QString descr;
    double qty = 0;
    double freeQty = 0; // "Scheme Qty (Pcs)": ordered free, takes no part in any amount
    double rate = 0;
    double amt = 0;
};

// A purchase order: one `orderm` row and its `ordertr` lines.
struct PurchaseOrder {
    QString billno;
    QString name; // the vendor's name as shown, which the user may change
    QString acode;
    QDate odate;
    double amt = 0;  // gross total
    double ramt = 0; // net total: gross plus sales tax
    QString billdesc;
    bool isFinal = false;
    double staxp = 0;
    double staxamt = 0;
    QString taxhead;
    QList<PurchaseOrderLine> lines;
};

// The transaction code of purchase orders and the counter their numbers come from.
inline constexpr const char *kPurchaseOrderTc = "PE";
inline constexpr const char *kPurchaseOrderCounter = "PRO";

// A line's amount as the grid shows it: quantity times rate, two decimals, nought as ".00".
QString orderLineAmountText(double qty, double rate);

// The order's totals from its lines and one sales-tax percentage for the whole order. Every line counts in
// the gross and quantity totals; only lines with an item code bear tax. With `roundTax` the tax goes to a
// whole number, a half to the even neighbour.
struct OrderTotals {
    double gross = 0;
    double qty = 0;
    QString taxText; // as the tax box shows it
    double tax = 0;
    double net = 0;
};
OrderTotals orderTotals(const QList<PurchaseOrderLine> &lines, double taxPercent, bool roundTax);

// The outcome of a save: the number saved under, or the message that refused it.
struct OrderSaveOutcome {
    bool saved = false;
    QString billno;
    QString refusal;
};

// Saves the order in one transaction: a new order draws its number from "PRO" inside it (passing over
// numbers another document of `orderm` holds), an edited one rewrites its header columns and all its lines,
// lines without an item code left out and the rest numbered from 1. Refused with a message for a blank
// vendor, a missing number, a user without the purchase right, or an edit while editing is locked. A failing
// statement raises, and nothing of the save remains, the counter included.
OrderSaveOutcome savePurchaseOrder(const PurchaseOrder &order, bool adding, Connection *conn = nullptr);

// Whether a document of `orderm` (a purchase order or an indent: they share the table) holds the number.
bool orderNoTaken(Connection &c, const QString &billno);

// Whether the user may begin adding (or editing) purchase orders; the refusal message, or empty.
QString purchaseOrderRightRefusal(bool adding, Connection *conn = nullptr);

// The saved order, its lines in `sno` order; none when no purchase order has the number.
std::optional<PurchaseOrder> loadPurchaseOrder(const QString &billno, Connection *conn = nullptr);

// The number of the lowest purchase order, compared as text; empty when there is none.
QString firstPurchaseOrderNo(Connection *conn = nullptr);
// The nearest order number above (or below) `billno`, compared as text; empty at the end.
QString neighbourPurchaseOrderNo(const QString &billno, bool next, Connection *conn = nullptr);

} // namespace drav
