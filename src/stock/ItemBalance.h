#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace drav {

class Connection;

// Stock in the item's three units, or a change of its three running balances.
struct StockQty {
    double qty = 0;
    double qty2 = 0;
    double qty3 = 0;
    bool isZero() const { return qty == 0 && qty2 == 0 && qty3 == 0; }
    StockQty &add(double sign, double q1, double q2, double q3)
    {
        qty += sign * q1;
        qty2 += sign * q2;
        qty3 += sign * q3;
        return *this;
    }
};

// Moves an item's balances relative to their current value (NULL counts as 0), so a change another PC
// makes to the same item at the same moment is kept. Returns 0 when the item is not in the master.
int moveItemBalance(Connection &conn, const QString &itemCode, const StockQty &delta);
// The same for several items at once, one statement for up to a hundred of them: a bill's items are moved
// while their locks are held, so every round trip saved there is time another counter does not wait.
// Each code appears once; zero changes are skipped.
void moveItemBalances(Connection &conn, const QList<QPair<QString, StockQty>> &deltas);

// current: recomputes item.balance, balance2 and balance3 of every item from billtr, in one transaction
// (a failure leaves the old balances); an item without rows gets 0.
// Otherwise: fills this connection's work table "tempitembal" (code, tmpbal, tmpbal2, tmpbal3) with each
// item's balances before the day after `date`, so reports as of a date never write into shared tables.
void updItemBalances(bool current, const QDateTime &date = {}, Connection *conn = nullptr);

// The name of the per-connection work table that updItemBalances(false, ...) fills.
QString tempItemBalTable();

} // namespace drav
