# Account posting: vouchers into the books, lock dates, balances, work tables and payments.
# Voucher posting, credit notes, lock dates, balances, outstanding bills, receipts.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PostingCommon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LockDates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherNumbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherPosting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditNote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostingDelete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Balances.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerWork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerRebuild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Outstanding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Payments.cpp
)
