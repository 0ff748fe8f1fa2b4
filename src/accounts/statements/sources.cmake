# The final statements: trial balance, group trial, trading account, profit and loss and balance sheet.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TrialBalance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradingAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementBalances.cpp
)
