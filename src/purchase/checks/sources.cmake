# The purchase grid's cell checks and the header checks of the purchase bill.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/checks/PurchaseItemCheck.cpp
  src/purchase/checks/PurchaseCellChecks.cpp
  src/purchase/checks/PurchaseHeaderChecks.cpp
  src/purchase/checks/SizedItem.cpp
)
