# Sources of src/stock (logic only): item rows, the stock rule, stock posting, item and batch balances,
# stock as of a date.
# Item rows (`BillItemRow`), the one stock rule (`StockSign`), stock posting (`saveBillItems`, `postBillItems`),
# the stock locks in the one lock order (`StockLocks`: bill, then items, `lockDocumentStock`), what a change or
# removal of a document would leave of a batch (`StockShortfall`: `batchShortfall`, the saves and removals judge
# it under those locks; the stock without a bill read from the batch table and the items' balances less the
# bill's own rows), the batch table, batch stock, stock as of a date, the temporary item table, item quantity
# and last-rate queries; the kept figures' home (`StockRows`, its own functions in `KeptStockInternal.h`) and
# its gate at run time (`StockGuard`: the home's scope, and the tests' guard on SQLite's authorizer and the
# server's triggers); the one judge of a document another has taken over (`TakeOver`: the kinds taken over,
# their roads and links).
list(APPEND DRAV_LOGIC_SOURCES
  src/stock/BatchDetail.cpp
  src/stock/BatchStock.cpp
  src/stock/BillItemColumns.cpp
  src/stock/BillItemPosting.cpp
  src/stock/BillItems.cpp
  src/stock/ItemBalance.cpp
  src/stock/ItemQueries.cpp
  src/stock/StockAsOn.cpp
  src/stock/StockGuard.cpp
  src/stock/StockLocks.cpp
  src/stock/StockRows.cpp
  src/stock/StockShortfall.cpp
  src/stock/StockSign.cpp
  src/stock/TakeOver.cpp
  src/stock/TempItem.cpp
)
# What counts as kept stock is written once, in KeptStock.list: the gate reads it as a header made from it
# here (scripts/check-stock reads the file itself), and the build configures again when it changes.
set(DRAV_KEPT_STOCK_LIST ${CMAKE_SOURCE_DIR}/src/stock/KeptStock.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DRAV_KEPT_STOCK_LIST})
file(READ ${DRAV_KEPT_STOCK_LIST} DRAV_KEPT_STOCK_TEXT)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/KeptStockList.h
  CONTENT "// Made by the build from src/stock/KeptStock.list.\n#pragma once\ninline constexpr char kKeptStockList[] = R\"keptlist(@DRAV_KEPT_STOCK_TEXT@)keptlist\";\n"
  @ONLY)
set_source_files_properties(src/stock/StockGuard.cpp PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/generated)
