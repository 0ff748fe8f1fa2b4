# Receipts and payments: bill payments and receipts, their collection and cancellation, balance payments of
# patients' credit bills, and their reports.
# Receipts and payments: unpaid sale bills and one receipt for the marked ones (`BillPayments`: ranges,
# selection, spreading, the save with its number drawn inside), the payment collection and receipt cancellation
# (`Collection`), balance payments of patients' credit bills (`BalancePayments`: bills by visit or patient code
# with their balances in one query, spreading, the save with the code allocated inside, cancellation,
# outstanding patients), the reports (`ReceiptReports`: credit-bill balance report, balance payment report,
# collection printout as `ColumnReport`s handed to the outputs through a sender the program installs). The one
# judge of money taken against a bill (`BillMoney`: the bills locked by number and code, their balances read
# under the locks, by receipts or by the books), which every receipt and balance payment asks.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BillMoney.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillPayments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalancePayments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceiptReports.cpp
)
