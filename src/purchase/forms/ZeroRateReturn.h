#pragma once

namespace drav {

class Grid;
class PurchaseBill;

// OK over a purchase return whose lines going back at rate 0 (an item, a quantity, not marked free) would
// debit the supplier nothing for them: the clerk is asked once, naming their items, No the default. No puts
// the keyboard in the first such line's rate cell, in the handler that asked; true when there is no such
// line or the clerk said Yes. A purchase asks nothing.
bool askZeroRateReturnLines(const PurchaseBill &bill, Grid &grid);

} // namespace drav
