#pragma once

namespace drav {

// x rounded to `decimals` places, a value lying exactly halfway going to the even neighbour (0.125 to 0.12,
// 0.135 to 0.14). "Exactly" allows for the binary error of a figure typed with those places.
double roundHalfEven(double x, int decimals);

// The discount amount of a percentage of the amount before discount, to the paisa, halves to even.
double discountOfPercent(double percent, double amountBeforeDiscount);

// The largest discount percentage a bill takes: more would make its amounts negative.
inline constexpr double kMaxDiscountPercent = 100.0;

} // namespace drav
