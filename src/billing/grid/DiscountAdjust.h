#pragma once

#include "core/format/NumberFormat.h" // roundHalfEven

namespace drav {

// The discount amount of a percentage of the amount before discount, to the paisa, halves to even.
double discountOfPercent(double percent, double amountBeforeDiscount);

// The largest discount percentage a bill takes: more would make its amounts negative.
inline constexpr double kMaxDiscountPercent = 100.0;

} // namespace drav
