# Purchase orders: saving and loading, their amounts, the lines still pending and their report, vendor-wise
# item rates.
# Here and in src/purchase/forms: purchase orders (`PurchaseOrder`: the save in one transaction with the "PRO"
# number drawn inside, loading, browsing numbers, line amounts and one sales tax for the order `orderTotals`),
# the vendor's pending order lines (`pendingOrderLines`) and the pending order report rows
# (`pendingOrderReport`), vendor-wise item rates (`saveVendorRates` whole or not at all, `getVendorItemRate`),
# the items below reorder with their last purchase and the quantity to order (`ReorderList`; the window "Items
# below Reorder" the order form opens with F8); the windows "Purchase Order", "Select Pending Orders"
# (`pickPendingOrders`, which the purchase bill calls) and "Vendor Wise Item Rates" and "Pending Order Report"
# (on screen) with their menu commands (`registerPurchaseOrderCommands`); the window's Preview and Print through
# the door `setOrderPrinter` (`orders/OrderPrintDoor`, set by the start routine to the order print of
# `reports/documents/OrderPrint`), its layout buttons, several items picked at once entered line by line, the
# "Against Form" list; the vendor rate list printed through the print frame (`vendorRateList`); tests in
# `tests/orders`.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/orders/PurchaseOrder.cpp
  src/purchase/orders/PendingOrders.cpp
  src/purchase/orders/PendingReport.cpp
  src/purchase/orders/VendorRates.cpp
  src/purchase/orders/ReorderList.cpp
  src/purchase/orders/OrderPrintDoor.cpp
)
