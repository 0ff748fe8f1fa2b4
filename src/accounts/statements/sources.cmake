# The final statements: trial balance, group trial, trading account, profit and loss and balance sheet.
# Here and in src/accounts/forms: the final statements: the trial balance and the group trial as balance lists
# (`trialBalance`, `groupTrial`: one grouped pass over the lines, filters bound, orders from a fixed set, totals
# of the shown amounts, Net at half a paisa), their column report kept in memory with the Net line and the group
# trial's text lines; the opening-balance rebuild as a manager's explicit command in one transaction
# (`rebuildOpeningBalances`); the trading account (`drawTradingAccount`: every ledger of the trading super
# groups read in one pass, the closing stock from the stock valuer the start routine installs over
# `valueStock`), the profit and loss account on its gross result and the balance sheet on the net result, with
# the interchange of debtors and creditors (`drawBalanceSheet`), and the checks before a statement
# (`statementCheck`); the windows "Trial Balance" (also a group's ledgers and "Group Ledger"), "GroupWise
# Trial", the options window of the three statements and the two-sided statement window with its side-by-side
# print; tests in `tests/statements`, benchmark `bench/bench_statements`.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TrialBalance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradingAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementBalances.cpp
)
