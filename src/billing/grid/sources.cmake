# The bill grid under every bill window: its columns, lines over the grid model, totals, discounts, batch picks.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/grid/BillGridColumn.cpp
  src/billing/grid/DiscountAdjust.cpp
  src/billing/grid/BatchPick.cpp
  src/billing/grid/BillTotals.cpp
  src/billing/grid/BillGridEngine.cpp
)
