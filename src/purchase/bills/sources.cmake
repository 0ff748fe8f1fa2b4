# The purchase bill's logic: its columns, settings and heads per code, the line arithmetic and totals, the
# item lines and the grid's checks; reading a saved bill back.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/bills/PurchaseSetup.cpp
  src/purchase/bills/PurchaseBill.cpp
  src/purchase/bills/PurchaseHooks.cpp
  src/purchase/bills/PurchaseHeader.cpp
  src/purchase/bills/PurchaseBillAdjust.cpp
  src/purchase/bills/PurchaseBillLoad.cpp
)
