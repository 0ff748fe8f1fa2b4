# The ledger account of one account, its options, its period views and the summary of vouchers.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedgerLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeriodSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceChartDoor.cpp
)
