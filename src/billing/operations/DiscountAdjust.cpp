#include "billing/operations/DiscountAdjust.h"

#include <cmath>

namespace drav {

double roundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    const double floorPart = std::floor(scaled);
    const double fraction = scaled - floorPart;
    // Within a tiny tolerance of one half the value is taken as a true half (12.5 from 0.125 * 100).
    if (std::fabs(fraction - 0.5) < 1e-7) {
        const double even = std::fmod(floorPart, 2.0) == 0.0 ? floorPart : floorPart + 1.0;
        return even / scale;
    }
    return std::round(scaled) / scale;
}

double discountOfPercent(double percent, double amountBeforeDiscount)
{
    return roundHalfEven(percent * amountBeforeDiscount / 100.0, 2);
}

} // namespace drav
