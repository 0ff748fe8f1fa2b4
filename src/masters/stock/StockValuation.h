#pragma once

#include "core/Outcome.h"
#include "core/util/Result.h"
#include "masters/stock/StockQuery.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace drav {

class Connection;

// The rate bases of the stock valuation, in the order the options offer them.
enum class ValuationBasis {
    LastPurchase,
    LastSale,
    SalePriceInMaster,
    PurchasePriceInMaster,
    AskRate,
    AverageRate
};

// "Last Purchase", "Last Sale", "Sale Price In Master", "Purchase Price In Master", "Ask Rate",
// "Average Rate".
QString basisText(ValuationBasis basis);
const QList<ValuationBasis> &allBases();
// The basis of a text, compared trimmed and in capitals; none for any other text.
std::optional<ValuationBasis> parseBasis(const QString &text);

struct ValuationRequest {
    QDate asOn; // rows of the whole day count
    ValuationBasis basis = ValuationBasis::LastPurchase;
    QString group;         // blank: every group
    bool showZero = false; // keep items whose balance is 0
};

// One valued item.
struct ValuationRow {
    QString grp;
    QString icode;
    QString name;
    double qty = 0;          // rounded to the quantities' three decimals
    double selectedRate = 0; // the basis rate; 0 when there is none
    double masterRate = 0;   // item.prate
    double rate = 0;         // the rate used
    double value = 0;        // qty at the worth used (worthOf)
    bool fromMaster = false; // the basis gave no rate above 0, so the master purchase rate is used ("*")
    UnitWorth selectedWorth; // the basis rate as an amount over a quantity, which the value is worked from
};

struct StockValuationResult {
    QList<ValuationRow> rows; // by group, name and code
    double totalValue = 0;    // the sum of the row values
    double totalQty = 0;
    // The index of the row of an item code (trimmed, any case), -1 when there is none.
    int rowOf(const QString &icode) const;
};

// Values the stock of every item with rows up to the as-on day. Last Purchase and Last Sale take the
// latest live row of "PU" or "SA" (amt / qty, or its rate when qty is not above 0); Average Rate the
// amounts of the live purchases over their quantities, quantity-0 rows left out; under either, an item
// with no such purchase takes the amount of its live opening rows ("CO", the stock carried into the year)
// over their quantity. A basis rate that is not above 0 falls back to the item's purchase rate. A failing
// query raises AppError.
StockValuationResult valuateStock(const ValuationRequest &request, Connection *conn = nullptr);

// The closing stock value as on a date for the final accounts: the total of valuateStock over every group.
double valueStock(ValuationBasis basis, const QDate &asOn, Connection *conn = nullptr);

// What a unit of each item's stock as of the end of `asOn` is worth under Last Purchase, the final
// statements' default, by item code trimmed and in capitals: the worth valuateStock values the item at (its
// master's purchase rate where Last Purchase gives none), so what a closing carries at it is worth what the
// valuation said. Items without rows up to the day are absent.
QHash<QString, UnitWorth> lastPurchaseWorths(const QDate &asOn, Connection &conn);

// The typed ask rate of a valuation row: a number, 0 or more. Anything else fails with "Please enter a
// valid rate" (the form says it).
Result<double> readAskRate(const QString &typed);

// Stores an item's ask rate (item.orate) for a user with the item master's right, and sets the row's
// rate, value and the totals to follow. Without the right it is refused with its message (done false).
Outcome saveAskRate(StockValuationResult &result, int row, double rate, Connection *conn = nullptr);

// The row's rate and value from its selected and master rates.
void settleRate(ValuationRow &row);

} // namespace drav
