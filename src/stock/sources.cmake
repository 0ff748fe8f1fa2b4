# Sources of src/stock (logic only): item rows, the stock rule, stock posting, item and batch balances,
# stock as of a date.
list(APPEND DRAV_LOGIC_SOURCES
  src/stock/BatchDetail.cpp
  src/stock/BatchStock.cpp
  src/stock/BillItemColumns.cpp
  src/stock/BillItemPosting.cpp
  src/stock/BillItems.cpp
  src/stock/ItemBalance.cpp
  src/stock/ItemQueries.cpp
  src/stock/StockAsOn.cpp
  src/stock/StockLocks.cpp
  src/stock/StockShortfall.cpp
  src/stock/StockSign.cpp
  src/stock/TempItem.cpp
)
