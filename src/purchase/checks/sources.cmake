# The purchase grid's cell checks and the header checks of the purchase bill.
# The purchase grid's checks (`checkPurchaseItem`: finding and filling the item, the last rate paid, a return's
# batch through the batch picker; quantity with a return's stock limit, packets, rate per pack and rate with the
# item master's rates `updtMasterRates`; the batch's purchase bill `getPurcbillnoFromBatch`, `autoBatchNumber`,
# the barcode check), the header checks (`PurchaseHeaderChecks`: cancelled label, party type, party bill number,
# tax category and its forms, head formula per code, bill-number lists) and sized items from group and
# dimensions (`SizedItem`); the hooks that put the grid's checks and free items on the purchase grid
# (`PurchaseHooks`).
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/checks/PurchaseItemCheck.cpp
  src/purchase/checks/PurchaseCellChecks.cpp
  src/purchase/checks/PurchaseHeaderChecks.cpp
  src/purchase/checks/SizedItem.cpp
  src/purchase/checks/PurchaseHooks.cpp
)
