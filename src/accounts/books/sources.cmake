# The ledger analysis (balances per ledger over a range) and the books: cash, bank, journal, daily collection.
# Here and in src/accounts/forms: the ledger analysis (`analyseLedgers`: every ledger's opening, debits, credits
# and closing over a half-open range in one grouped pass, with the range, group, category, area and salesman
# filters, marks, balance options, units and titles), the day books as typed rows (`buildCashBook`,
# `buildBankBook`: opening, voucher and closing rows per day, brought-forward sides; `buildJournalBook`;
# `dailyCollectionLines`), an account's outstanding with its netted credits set against the oldest debits
# (`outstandingOf`), the ledger list, the address listing and type-to-find (`Listings`), the analysis's balance
# listing and the door to the ledger details of marked ledgers (`AnalysisReports`, made by
# `reports/ledger/MarkedLedgers`), the rights of the books asked again whenever one opens or prints
# (`mayUseBook`), the items of bills in the bank book and journal through `setBookBillDoor` (billing's reader
# `readBookBillItems`, installed by StartRoutine, reads the bills of a whole book at once); the windows "Ledger
# Analysis" (panels over the grid on F2–F7, texts kept between windows), "Cash Book", "Bank Book", "Journal
# Book" (column widths on F5, 0 leaving a column out; the bank book's amount captions), "LedgerList", "Daily
# Collection Report", "Out Standing Report" with its "Outstanding report ", "Address Listing"
# (`BookReportForms`, with the ledger pick list on code boxes `installLedgerCodeCheck`) and "Cheque Printing
# Details" (`ChequeOptionsDialog`, its marks handed back as a value); tests in `tests/books`, benchmark
# `bench/bench_books`.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedgerAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Books.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Listings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalysisReports.cpp
)
