# Voucher entry logic: the journal, cash and bank vouchers and the notes's load, save and delete, its locks and keys, bill-wise adjustment.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VoucherKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JournalVoucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillAdjustment.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CashBankVoucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrCrNote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherPrints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsigneeVoucher.cpp
)
