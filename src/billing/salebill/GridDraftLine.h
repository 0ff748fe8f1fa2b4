#pragma once

#include "stock/BillItemRow.h"

#include <optional>

namespace drav {

class BillLines;

// One grid line as an item row of the bill's draft: the columns every bill grid has (item, batch, sale
// account, quantities, rate, discounts, tax and amounts) and the grid row as its number, for the checks that
// name rows. None for a blank line (no item, quantity or amount), as the empty line at the grid's end is.
// The form reads the columns only its grid has.
std::optional<BillItemRow> gridDraftLine(const BillLines &lines, int row);

} // namespace drav
