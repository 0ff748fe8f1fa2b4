# The ledger analysis (balances per ledger over a range) and the books: cash, bank, journal, daily collection.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedgerAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Books.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Listings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisReports.cpp
)
