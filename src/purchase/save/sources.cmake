# Saving a purchase or purchase-return bill: its row, items with stock, heads and vouchers in one transaction.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/save/PurchaseBillSave.cpp
  src/purchase/save/PurchaseStockChecks.cpp
  src/purchase/save/PurchaseVoucher.cpp
  src/purchase/save/PurchaseNumbers.cpp
)
