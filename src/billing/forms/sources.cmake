# Bill dialogs, the bill operation forms and the bill commands of the main window.
list(APPEND DRAV_UI_SOURCES
  src/billing/forms/AgainstBillForm.cpp
  src/billing/forms/RefundForm.cpp
  src/billing/forms/RefundFormBuild.cpp
  src/billing/forms/RefundAgainstBillDialog.cpp
  src/billing/forms/DeleteBillForm.cpp
  src/billing/forms/BillCancelForm.cpp
  src/billing/forms/BillCommandSteps.cpp
  src/billing/forms/CellCheckRun.cpp
  src/billing/forms/BillHeadBoxes.cpp
  src/billing/forms/BatchPicker.cpp
  src/billing/forms/BillCommentsForm.cpp
  src/billing/forms/BillOpsCommands.cpp
  src/billing/forms/CancelledBillSelectForm.cpp
  src/billing/forms/DiscountDialogs.cpp
  src/billing/forms/ReturnCommands.cpp
  src/billing/forms/LastSalePanel.cpp
  src/billing/forms/SaleBillChooser.cpp
  src/billing/forms/SaleBillForm.cpp
  src/billing/forms/SaleBillFormBillNo.cpp
  src/billing/forms/SaleBillFormCommands.cpp
  src/billing/forms/SaleBillFormComment.cpp
  src/billing/forms/SaleBillFormFocus.cpp
  src/billing/forms/SaleBillFormHeader.cpp
  src/billing/forms/SaleBillFormHelp.cpp
  src/billing/forms/SaleBillFormLayout.cpp
  src/billing/forms/SaleBillFormLines.cpp
  src/billing/forms/SaleBillReturnList.cpp
  src/billing/forms/SmallBillDialogs.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/billing/forms/SaleBillSave.cpp
  src/billing/forms/HospitalResend.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/billing/forms/IpdBillForm.cpp
  src/billing/forms/IpdBillFormCommands.cpp
  src/billing/forms/IpdBillFormHeader.cpp
  src/billing/forms/IpdBillFormLines.cpp
  src/billing/forms/TaxDetailsFrame.cpp
  src/billing/forms/SaleBillFormHospital.cpp
)
# The card dialogs of a sale and the counter patients' search, records, receipts and receipt list.
list(APPEND DRAV_UI_SOURCES
  src/billing/forms/CardDetailsDialogs.cpp
  src/billing/forms/CounterPatientForms.cpp
)
# BillFormDoors: what the sale and indoor-patient forms share: the ledger view of a ledger box's F2
# (`openLedgerView`, its window installed by `setLedgerViewOpener`), the "Setting" hub, the lines of a cancelled
# bill (Ctrl+F11), the bill-date range check and the description list (F4).
list(APPEND DRAV_UI_SOURCES src/billing/forms/BillFormDoors.cpp)
# The counter sale: a running cash sale bill kept open through the day.
list(APPEND DRAV_UI_SOURCES src/billing/forms/RunningBillForm.cpp)
