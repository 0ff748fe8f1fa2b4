# Year end and data moves: the table copy between databases (export and import), the year closing and the
# closing of data up to a date.
# `TableCopy`: the table copy between the open database and the one named in "fromdb.txt" (export and import):
# names checked against the registry, tables re-created from the registry with their keys and indexes (checked
# against it after the copy; an export first prepares the other database as a first start would, or says what
# the administrator must grant), values bound by kind, several rows to a statement, one transaction per table (a
# refused row rolls it back and names the row: a refused statement's rows go again one by one under a
# savepoint), the "Translog.log" text with "HH:mm:ss" stamps; `openFromDb` refuses the open database itself; its
# window `DataTransferForm` in src/admin/forms ("Data Transfer" exports, "Import Data" imports with a warning
# for the users and rights tables; manager + re-authentication); `ClosingStock`: the stock per item and batch at
# the end of a day (batches that differ in case are one) with its receipt and purchase details and its latest
# receipt row, in one statement that groups every item row for the balance and the receipt rows apart
# (`readClosingStock` hands the rows over as they are read); `YearClosing` ("&Closing Year", window
# `YearClosingForm` "Export Closing Year"): a fresh new database only, ledger codes checked first, then in one
# transaction on it the emptying, the tables made to hold every column (compared by name), the masters and the
# rows after the day copied (`TableCopy::appendRows`), the "CO" opening stock and the ledgers' opening balances
# posted as "OP" vouchers (`refreshOpBalances`); `CloseData` (window `CloseDataForm`, "frmclosedata", the hub's
# "Close Data"): the split-date checks, then in one transaction the bills up to the day deleted (credit sales
# keep bill and vouchers), the stock they held carried as "CO"/"IO" rows and the vouchers' amounts into the
# ledgers' openings. Every opening row either writes keeps its batch's rate and its latest purchase's bill and
# day, and carries in its amount what its stock was worth under Last Purchase (`carriedAmounts` at
# `lastPurchaseRates`); `ClosingDrift`: the new year records the closing that made it (`yearclosing`), and the
# closing window, given it again, tells what the old year took in afterwards (documents dated after the day it
# lacks, openings apart from the old closing) and carries the missing documents and the openings again
# (`carryAgain`, the old year held as the closing holds it); tests in `tests/yearend`, benchmark
# `bench/bench_yearend`.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/yearend/CloseData.cpp
  src/admin/yearend/ClosingDrift.cpp
  src/admin/yearend/ClosingStock.cpp
  src/admin/yearend/TableCopy.cpp
  src/admin/yearend/YearClosing.cpp
)
