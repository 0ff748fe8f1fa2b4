# The printed ledger account: its rows with the bill details, and its column report.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedgerBillDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerBillFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerReportRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkedLedgers.cpp
)
