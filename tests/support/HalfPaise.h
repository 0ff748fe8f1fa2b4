#pragma once

#include <array>

namespace drav::test {

// Amounts typed with a half paisa, and the paisa they round to: halves away from zero on the decimal value
// typed, though most of them are stored in binary a shade below the half (1.005 as 1.00499999...).
struct HalfPaisa {
    double typed;
    double rounded;
    const char *text; // the rounded amount as the bill writes it
};
inline constexpr std::array<HalfPaisa, 6> kHalfPaise = {{{1.005, 1.01, "1.01"},
                                                         {0.285, 0.29, "0.29"},
                                                         {2.675, 2.68, "2.68"},
                                                         {1.115, 1.12, "1.12"},
                                                         {-1.005, -1.01, "-1.01"},
                                                         {12.345, 12.35, "12.35"}}};

} // namespace drav::test
