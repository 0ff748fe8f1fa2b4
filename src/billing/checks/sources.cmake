# The sale grid's cell checks.
# Here and in src/billing/pickers: the sale grid's cell checks (`addSaleCellHooks`: item, batch, packing,
# quantity, rate, tax and discount checks, the master write-back), head checks (`SaleHeadChecks`); the batch and
# generic-balance pickers' logic (`BatchPick`), their windows in `src/billing/forms/BatchPicker`.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/checks/ItemChecks.cpp
  src/billing/checks/SaleHeadChecks.cpp
)
