#pragma once

#include "stock/ItemBalance.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// The columns of the detailed stock of an item, from the settings: the code fields (the batch and up to two
// more) from the first up to the highest one named, so cells and headings always line up (a field left
// unnamed below a named one gets a blank heading), then the first quantity and the second and third where
// the settings show them.
struct StockDetailLayout {
    QStringList fieldHeadings; // one per code field shown, in the order 1, 2, 3
    bool showQty2 = false;
    bool showQty3 = false;
    QString qty2Caption;
    QString qty3Caption;
    int decimals = 0; // syimdecimal
    // "Quantity", "Quantity(" + caption + ")" ...: the headings after the code fields.
    QStringList quantityHeadings() const;
};
StockDetailLayout stockDetailLayout();

// One combination of code fields of an item with its stock in the three units.
struct BatchBalance {
    QStringList fields; // the code fields, trimmed, one per field of the layout
    StockQty qty;
    bool hidden() const { return qty.isZero(); } // all three 0: kept but not shown
};

struct StockDetailRequest {
    QString icode;
    QDate asOn;         // rows of the whole day count
    int codeFields = 0; // how many code fields make one line (0 to 3)
    QString skipBillNo; // with skipTc, a bill whose rows do not count (the bill being keyed)
    QString skipTc;
};

// The item's stock per combination of code fields, in their order, by the one stock rule, without the rows
// kept out of the stock in hand. One statement for every line.
QList<BatchBalance> itemStockDetail(const StockDetailRequest &request, Connection *conn = nullptr);

} // namespace drav
