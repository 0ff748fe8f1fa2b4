# The printed ledger account: its rows with the bill details, and its column report.
# The printed ledger account: its rows with the bill details (`LedgerReportRows`, `LedgerBillDetails`, a bill's
# heads in print order; what the details print of all the bills read together, `LedgerBillFacts`) and its column
# report (`LedgerReport`), the ledger details of marked ledgers (`MarkedLedgers`), installed into the ledger's
# services by the start routine.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedgerBillDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerBillFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerReportRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkedLedgers.cpp
)
