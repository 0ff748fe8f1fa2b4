# The purchase bill form and the purchase commands of the main window.
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PurchaseBillForm.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PurchaseBillFormDetails.cpp
  src/purchase/forms/SizedItemDialog.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PurchaseBillFormSave.cpp
  src/purchase/forms/PurchaseSaveAsking.cpp
  src/purchase/forms/ZeroRateReturn.cpp
  src/purchase/forms/NewBillNoDialog.cpp
  src/purchase/forms/PurchaseBillFormLoad.cpp
)
# The pending order picker the purchase bill opens, and the purchase order window.
# ChallanForm: the window "Challan Purchase" (`frmchallanpur`, menu `mnuchallanpur`, `registerChallanCommands`,
# on `StockDocumentForm`): browse, list, add, edit, delete and cancel challans, the layout buttons; item name
# and purchase rate from the item, MRP from Rate/ Pack ÷ Packing, Amt = Qty × Rate, totals, F6 empties a line.
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PendingOrderPicker.cpp
  src/purchase/forms/PurchaseOrderForm.cpp
  src/purchase/forms/PurchaseOrderFormItems.cpp
  src/purchase/forms/VendorRateForm.cpp
  src/purchase/forms/ReorderListForm.cpp
  src/purchase/forms/PendingOrderReportForm.cpp
  src/purchase/forms/ChallanForm.cpp
)
# The purchase form's further commands and the counter's series dialog.
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PurchaseBillFormCommands.cpp
  src/purchase/forms/CounterSeriesDialog.cpp
  src/purchase/forms/PurchaseBillFormChallans.cpp
)
