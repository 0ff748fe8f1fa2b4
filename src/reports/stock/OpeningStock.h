#pragma once

#include "core/Outcome.h"
#include "core/util/Result.h"
#include "masters/stock/StockValuation.h"
#include "reports/stock/StockReports.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The list of the opening stock valuation and of the older stock in hand list: which items, as on when,
// in which order.
enum class ItemListOrder { None, Code, Name, Balance, Group };
struct ItemListRequest {
    QDate asOn;            // invalid: the current balances pick the items
    bool showZero = false; // every item, whatever its stock
    QString account;       // given: each item's quantity with that party
    bool byBillAccount = false;
    bool consignee = false; // the quantity the party holds (sent to it counts as its stock)
    QStringList groups;     // empty: every group
    ItemListOrder order = ItemListOrder::None;
    bool descending = false;
};
// The order after a sort click on a column's order: a new column sorts ascending, the same one flips.
void sortBy(ItemListRequest &request, ItemListOrder clicked);

// The list: code, name, grp, balance, balance2, balance3, opbal, rate, prate, opsrate... (fillTempItem).
Recordset itemList(const ItemListRequest &request, Connection *conn = nullptr);

// The older stock in hand list as shown: each row's code, name, three balances and group.
struct StockListShown {
    QString
        title; // "Stock In Hand Report ", "Item Group Wise Stock In Hand Report ", "Consigne Ledger Report "
    bool showBalance2 = false;
    bool showBalance3 = false;
    QString caption2; // syimblfl2ca
    QString caption3; // syimblfl3ca
    Recordset rows;
};
// The printed list with the widths of zqlcode, zqlname, zqlbal and zqlgrp; a column of width 0 is left
// out; the balances carry totals.
StockPrint stockListPrint(const StockListShown &shown, const WidthTexts &widths);

struct OpeningStockRow {
    QString code;
    QString name;
    double opbal = 0;
    double rate = 0;
    double value = 0;
};
struct OpeningStockList {
    QList<OpeningStockRow> rows;
    double total = 0;
};

// Each listed item's opening quantity (opbal) valued at the basis rate: the last live purchase or sale rate,
// the master's sale or purchase rate, the typed opening rate (opsrate), or, for Average Rate, none (0).
OpeningStockList openingStock(ValuationBasis basis, const ItemListRequest &request,
                              Connection *conn = nullptr);

// Stores a typed opening rate and posts the item's opening value as one pair of "IB" lines between the
// ledgers of syimopbalac and sygnopbalac, dated 01/01/1900: a value above 0 debits the first, one below 0
// credits it, the amount is the value's size. The rate and the pair are one unit of work: a refusal (the
// user lacks the item master's right, an unknown item, a refused posting) or a failure leaves the rate and
// the ledgers as they were, with its messages in the outcome. Only this item's earlier "IB" pair is
// replaced. Gives the value posted.
struct OpeningRateSave {
    std::optional<double> value;
    Outcome outcome;
};
OpeningRateSave saveOpeningRate(const QString &icode, double rate, Connection *conn = nullptr);

// The printed list with its totals.
StockPrint openingStockPrint(const OpeningStockList &list);

} // namespace drav
