# Purchase orders: saving and loading, their amounts, the lines still pending and their report, vendor-wise
# item rates.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/orders/PurchaseOrder.cpp
  src/purchase/orders/PendingOrders.cpp
  src/purchase/orders/PendingReport.cpp
  src/purchase/orders/VendorRates.cpp
  src/purchase/orders/ReorderList.cpp
  src/purchase/orders/OrderPrintDoor.cpp
)
