# The bill grid under every bill window: its columns, lines over the grid model, totals, discounts, batch picks.
# The grid engine over the grid model (`BillGridEngine`, which implements `BillLines`, the one interface cell
# checks see, and runs the columns' hooks by name through a `CellHookTable`), totals and net (`BillTotals`),
# grid columns (`BillGridColumn`), the batch and generic-balance pickers' logic (`BatchPick`, their windows in
# src/billing/forms/BatchPicker) and the discount spread over a bill's amounts (`DiscountAdjust`).
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/grid/BillGridColumn.cpp
  src/billing/grid/DiscountAdjust.cpp
  src/billing/grid/BatchPick.cpp
  src/billing/grid/BillTotals.cpp
  src/billing/grid/BillGridEngine.cpp
)
