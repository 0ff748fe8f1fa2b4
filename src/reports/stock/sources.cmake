# The stock reports: stock in hand and valuation with their printed column reports, the item ledger, the
# item summary, the stock movement and the reorder level list.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/stock/StockReports.cpp
  src/reports/stock/ItemLedger.cpp
  src/reports/stock/ItemSummary.cpp
  src/reports/stock/StockRegister.cpp
  src/reports/stock/StockLists.cpp
  src/reports/stock/FastSlowItems.cpp
  src/reports/stock/ConsigneeStock.cpp
  src/reports/stock/OpeningStock.cpp
  src/reports/stock/GodownStock.cpp
)
