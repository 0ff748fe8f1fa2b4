# Stock in hand per item, group and batch, and the stock valuation with its closing stock value.
list(APPEND DRAV_LOGIC_SOURCES
  src/masters/stock/ItemStockDetail.cpp
  src/masters/stock/StockQuery.cpp
  src/masters/stock/StockValuation.cpp
)
