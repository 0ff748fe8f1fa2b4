# Stock in hand per item, group and batch, and the stock valuation with its closing stock value; opening
# stock by batch, stock adjustments, reorder levels and the stock count.
# Stock in hand as on a day per item (`StockQuery`: signed sums rounded to three places, show choices, salt,
# company and group filters, orders, valuation rates with the latest live purchase of each item in one
# statement, the one Last Purchase rule `lastPurchaseRate`), the group-wise summary and totals; the stock
# valuation (`StockValuation`: six rate bases, master-rate fallback, values rounded once per row, the closing
# stock `valueStock(basis, date)` the final accounts call, a closing's `lastPurchaseRates`, ask rates stored
# under the item master's right); the detailed stock of an item per batch
# (`ItemStockDetail`); batch-wise opening stock of many items (`OpeningBalance`: one transaction, one posting
# per item, codes compared ignoring case); stock adjustments "SZ" (`StockAdjustment`: save, edit, delete with
# history, cancellation through the installed `setBillCanceller`, F7's batch of a line through the chooser the
# start routine installs over the bills' batch picker, `setAdjustmentBatchChooser`) and what they share with
# challans (`StockDocument`: numbers under the series lock, state, the save in one transaction, deletion with
# the stock taken back, the refusal of a save or deletion that would leave a batch below zero); reorder levels
# of a group (`ReorderLevels`, under the item master's right); automatic batch numbers of the batch-wise entry
# (`BatchWiseEntry`); the stock count (`StockTicking`: merge, keep in the database or a separate SQLite file,
# the conversion to opening stock behind the manager level, the other-users check and the backup seam
# `setStockTickBackup`, which the start routine's `installStockTickBackup` fills with the backup tool's
# `takeBackup` into the "sybakdir" folder); the Yes a clerk gave each line's zero quantity (`ZeroQuantity`).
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
  src/masters/stock/ZeroQuantity.cpp
)
