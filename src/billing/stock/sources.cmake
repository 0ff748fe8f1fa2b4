# Stock posting: item rows, item and batch balances, stock as of a date.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/stock/BatchDetail.cpp
  src/billing/stock/BatchStock.cpp
  src/billing/stock/BillItemColumns.cpp
  src/billing/stock/BillItems.cpp
  src/billing/stock/ItemBalance.cpp
  src/billing/stock/StockAsOn.cpp
  src/billing/stock/StockLocks.cpp
  src/billing/stock/StockSign.cpp
  src/billing/stock/TempItem.cpp
)
