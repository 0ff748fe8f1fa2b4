# The stock reports: stock in hand and valuation with their printed column reports, the item ledger, the
# item summary, the stock movement and the reorder level list.
# Here and in src/reports/forms/Stock*: the stock reports' grid rows with group and grand totals and their
# printed column reports, built from the typed lines captured at Show (`StockReports`); the windows "Stock In
# Hand Report" (item-wise, group-wise, one group), "Stock Valuation" with its options (code search frame, name
# search by typing in the grid), and the detailed stock of an item, with the inventory menu's commands
# (`registerStockCommands`).
# ItemLedger, ItemSummary, StockLists, with the windows StockLedgerForm, ItemSummaryForm, StockMovementForm: the
# stock ledger of one item (`loadItemLedger`: opening by `getStockAsOn`, lines by the same stock rule read in
# date order and ordered within a moment by the code's place in tcmas, running balance at full precision,
# godown, account and code limits; its print and the code list of F3), the item summary by item, batch or group
# (`runItemSummary`: one aggregate per item with the signs computed once, the last live purchase rate per batch
# on both kinds; `itemSummaryRows`: valuation, Sub Total, Total and GRAND TOTAL rows, marks), the stock register
# of marked items (`StockRegister`: per item the opening at the day before, the rows of the period that move
# stock by the one stock rule in code, date and bill order, the closing; its window "Ledger Form"
# `StockRegisterForm` opened by F6 of the item summary, with the item list, print widths, letter format under
# "SL", page break per item, index and first page number), the stock movement totals and the reorder level list
# (read only); the windows "Item Ledger" (`iledger`, also the named window the bills open and the stock reports'
# ledger opener), "Item summary" (pick-list checks of its code boxes, timing lines, saved grid widths, jump by
# first character, F5 print widths, F7 header and footer, F8 letter format printing the lines kept under "SM"),
# "Stock Movement" and "Reorder Level Report" with their menu commands (`registerStockLedgerCommands`); tests in
# `tests/stockreps`, benchmark `bench/bench_stockreps`.
# OpeningStock, FastSlowItems, ConsigneeStock, GodownStock, with their windows: the stock of an item in each
# godown as on a day ("Godown Wise Stock", `godownStock` over `billtr.Godowncode` and `GODOWNMAST`);  the older
# stock lists: the opening stock valuation (`openingStock` by basis; `saveOpeningRate` stores a typed rate and
# posts the item's one "IB" pair in one transaction), the older stock in hand list over `fillTempItem` (stock, a
# group and the groups below it by `groupTree`, a party, a consignee), the consignee's item ledger
# (`loadConsigneeLedger`: the opening by `getItemQtyAsOn`, lines by bill date over whole days) and the fast/slow
# moving items (`fastSlowItems`: one aggregate over whole days); the windows "Opening Stock Valuation", "Stock
# In Hand" (`sihand`), "Consigne Ledger" and " Fast/Slow Moving Items" with their menu commands
# (`registerOlderStockCommands`).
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
