/*
 * Turns a discount percentage into an amount: 12.5 percent of 80 gives 10.00.
 */
#include "billing/grid/DiscountAdjust.h"

#include <cmath>

namespace drav {

double discountOfPercent(double percent, double amountBeforeDiscount)
{
    return roundHalfEven(percent * amountBeforeDiscount / 100.0, 2);
}

} // namespace drav
