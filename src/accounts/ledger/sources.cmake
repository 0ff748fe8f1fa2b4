# The ledger account of one account, its options, its period views and the summary of vouchers.
# Here and in src/accounts/forms/Ledger*: the ledger account as typed lines (`LedgerLines`: opening, entries
# with running balance and cheque text, a voucher's lines folded as they are read, totals, lock day, units;
# `LedgerGrid`, the texts of its window's cells made as they show), its options and settings save, the daily,
# weekly and monthly sums (`PeriodSummary`), the summary of vouchers in three levels (`VoucherSummary`), and the
# services the areas above install (`LedgerServices`: the document opener, the ledger print, plain column
# reports, the ledger opener, the chart opener the start routine fills with the balance chart); the ledger,
# period and summary windows and their menu commands.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LedgerLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeriodSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoucherSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LedgerServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceChartDoor.cpp
)
