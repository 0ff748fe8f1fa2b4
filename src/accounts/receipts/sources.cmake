# Receipts and payments: bill payments and receipts, their collection and cancellation, balance payments of
# patients' credit bills, and their reports.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BillPayments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalancePayments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceiptReports.cpp
)
