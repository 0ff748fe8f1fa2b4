#pragma once

namespace drav {

// What a shop can mean by the measures of a printed page, which the boxes that set them hold: a margin
// within the page (lines, characters, or the report style's own units), a page's length or width in lines
// or characters, the copies a printer is given in one run, and a sheet's labels.
inline constexpr double kMostMargin = 99;
inline constexpr double kMostPageSize = 999;
inline constexpr double kMostCopies = 99;
// The rows or columns of a sheet of labels, and the labels of one item.
inline constexpr double kMostLabels = 999;

} // namespace drav
