# Voucher entry logic: the journal, cash and bank vouchers and the notes's load, save and delete, its locks and keys, bill-wise adjustment.
# Here and in src/accounts/forms: the voucher kit (posting lists, locks, narration macros, mark and type,
# the judge of a voucher's save, `VoucherSaveJudge`,
# `BillAdjustment`, `VoucherTypePicker`, `openVoucher`), journal, cash and bank vouchers, debit and credit notes
# (`JournalVoucher`, `CashBankVoucher`, `DrCrNote`); their windows, the cheque details and bill-wise adjustment
# dialogs, Adjustments and VocherError; the voucher windows' shared widget kit (`VoucherFormKit`); the bill
# payment window with its receipt entry and payer dialog (`ReceiptBillsForm`), the payment collection with
# receipt cancellation (`ReceiptCollectionForm`), a patient's credit bills (`BillsDetailsForm`) and their
# commands.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VoucherKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherSaveJudge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalVoucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillAdjustment.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CashBankVoucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrCrNote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsigneeVoucher.cpp
)
