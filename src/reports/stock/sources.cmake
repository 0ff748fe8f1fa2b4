# The stock reports: stock in hand and valuation with their printed column reports, the item ledger and the
# item summary.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/stock/StockReports.cpp
  src/reports/stock/ItemLedger.cpp
  src/reports/stock/ItemSummary.cpp
)
