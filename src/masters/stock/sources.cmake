# Stock in hand per item, group and batch, and the stock valuation with its closing stock value; opening
# stock by batch, stock adjustments, reorder levels and the stock count.
list(APPEND DRAV_LOGIC_SOURCES
  src/masters/stock/BatchWiseEntry.cpp
  src/masters/stock/ItemStockDetail.cpp
  src/masters/stock/OpeningBalance.cpp
  src/masters/stock/ReorderLevels.cpp
  src/masters/stock/StockAdjustment.cpp
  src/masters/stock/StockDocument.cpp
  src/masters/stock/StockQuery.cpp
  src/masters/stock/StockTicking.cpp
  src/masters/stock/StockValuation.cpp
)
