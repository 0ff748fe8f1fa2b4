#pragma once

#include <QString>

namespace drav {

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

} // namespace drav
