# The generic master form with its grid view, detail grids and report designer, the prompts of its hooks
# (`HookPrompt`), and the stock windows of the masters.
# OpeningBalanceForm, ReorderLevelForm, StockTickingForm, BatchWiseEntryDialog, ItemMasterCommands,
# ChangeItemCodeDialog: the windows "Item Opening Balance" ("Item Opening Balan&ce", with "&Batch Wise Entry"
# for the row's item), "Reorder" ("Reorder "), "Stock Ticking" ("&Utilities" > "Administrative Options" > "Stock
# Ticking") and the batch-wise entry dialog; their menu commands (`registerItemStockCommands`); F5 "Change Item
# Code" on the item screen "ITEMMAST" through the master form's per-tag key hook (`MasterForm::setKeyHook`,
# `installItemCodeChangeKey`); the quick item dialog "Add Item" (`frmnewadditem`) behind the pick lists' Add
# procedure "newaddItem".
# StockDocumentForm and StockAdjustmentForm: what the stock document windows share (number, party and date
# boxes, the party's pick list, the grid under its layout tag and its cell editor, the view and entry buttons,
# Edit, OK, Back/Next and Cancel, the list of saved documents, "LayOut Setting" and "Restore Default Settings");
# the window "Stock Adjustment" on it (List, F6, F7 batch choice). ZeroQtyAsk: OK over the lines of zero
# quantity of any document window asks each its question.
list(APPEND DRAV_UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/masters/forms/BatchWiseEntryDialog.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ChangeItemCodeDialog.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/DocumentCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/FieldControls.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/HookPrompt.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ItemMasterCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterAddProcs.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterDetailGrid.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterFormCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterFormScreen.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterGridView.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterReportDesigner.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/NewItemDialog.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/OpeningBalanceForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ReorderLevelForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/StockAdjustmentForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/StockDocumentForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/StockTickingForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ZeroQtyAsk.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/BatchWiseEntryDialog.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ChangeItemCodeDialog.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/HookPrompt.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterDetailGrid.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterGridView.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterReportDesigner.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/NewItemDialog.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/OpeningBalanceForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ReorderLevelForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/StockAdjustmentForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/StockDocumentForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/StockTickingForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/ZeroQtyAsk.h
)
