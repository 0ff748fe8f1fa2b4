# Voucher windows: the grid vouchers' shared form, the journal voucher, the voucher-type picker, bill-wise adjustment and its details,
# the line narration and cheque details, the voucher commands of the main window; the bill payment window,
# the receipt entry and the payment collection with its receipt cancellation.
list(APPEND DRAV_UI_SOURCES
  src/accounts/forms/VoucherTypePicker.cpp
  src/accounts/forms/BookRights.cpp
  src/accounts/forms/TrialBalanceForm.cpp
  src/accounts/forms/FinalStatementForms.cpp
  src/accounts/forms/StatementCommands.cpp
  src/accounts/forms/BillAdjustmentForm.cpp
  src/accounts/forms/ChequeDetailsDialog.cpp
  src/accounts/forms/VoucherForm.cpp
  src/accounts/forms/JournalVoucherForm.cpp
  src/accounts/forms/CashBankVoucherForm.cpp
  src/accounts/forms/DrCrNoteForm.cpp
  src/accounts/forms/AdjustmentWindows.cpp
  src/accounts/forms/VoucherCommands.cpp
  src/accounts/forms/VoucherFormKit.cpp
  src/accounts/forms/ReceiptBillsForm.cpp
  src/accounts/forms/ReceiptCollectionForm.cpp
  src/accounts/forms/ReceiptCommands.cpp
  src/accounts/forms/ReceiptBalanceForm.cpp
  src/accounts/forms/ReceiptReportForms.cpp
)
# The ledger account, its daily, weekly and monthly ledgers and the summary of vouchers.
list(APPEND DRAV_UI_SOURCES
  src/accounts/forms/LedgerForm.cpp
  src/accounts/forms/LedgerPeriodForm.cpp
  src/accounts/forms/LedgerSummaryForm.cpp
  src/accounts/forms/LedgerCommands.cpp
  src/accounts/forms/LedgerAnalysisForm.cpp
  src/accounts/forms/BooksForm.cpp
  src/accounts/forms/LedgerListForm.cpp
  src/accounts/forms/BookReportForms.cpp
  src/accounts/forms/ChequeOptionsDialog.cpp
)
# The bills of a patient with their balances, opened by name from the sale bill.
list(APPEND DRAV_UI_SOURCES
  src/accounts/forms/BillsDetailsForm.cpp
)
