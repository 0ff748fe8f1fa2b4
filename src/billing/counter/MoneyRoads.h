#pragma once

#include "accounts/receipts/BillMoney.h"
#include "core/Outcome.h"
#include "core/numbering/TxCode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace drav {

class Connection;

// Money to take against one saved bill, found by its number and code.
struct MoneyAsk {
    QString billNo;
    TxCode tc = TxCode::Sale;
    double amount = 0;
    QDateTime date;
};

// A road of the program that takes money against a saved bill, driven as its window drives it: the bill as
// the window lists it now (its balance shown), then the save, which judges the amount again under the bill's
// lock. The outcome is done, or refused in the road's own words.
struct MoneyRoad {
    QString name;
    BillBalanceMeasure measure = BillBalanceMeasure::Receipts;
    std::function<Outcome(Connection &conn, const MoneyAsk &ask)> take;
};

// Every road that takes money against a bill: the bill payment window's receipt, the counter patient's
// receipt and the balance payment. A road added later is listed here.
const QList<MoneyRoad> &moneyRoads();

} // namespace drav
