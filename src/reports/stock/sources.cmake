# The stock in hand and stock valuation reports: grid rows with their totals and the printed column reports.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/stock/StockReports.cpp
)
