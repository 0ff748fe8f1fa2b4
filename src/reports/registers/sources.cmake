# The registers: one register core (rows per bill, rate groups, run and grand totals, ledger break-up,
# the printed form) and the sale, tax and purchase registers on it.
# Here and in src/reports/forms/Register*: the bill registers on one register core (`RegisterTable`: one row per
# bill with typed cells kept compact (a slot of 8 bytes per column, texts once each in a `TextTable` shared with
# the transaction register, two bits per column), read through `RegisterTable::cell`, a group of columns per tax
# rate in the order rates first come, subtotals per day or vendor and a grand total that add amount columns
# only, the summary form; the statement over bills and their item rows, each bill once and then its item rows in
# the bill date's order, on both kinds (`RegisterSelect`), and a day's bills gathered and handed on in the order
# the databases give their numbers and codes (`RegisterBillRun`, `appendOrderKey`); `LedgerBreakup`;
# `RegisterPeriod`; the checked transaction-code list; `registerReportRows`, the printed rows and their order);
# the sale register (`runSaleRegister`: filters bound, cash and credit totals, ledger break-ups, part payments,
# recovery of "MP" debits; `saleRegisterReport` with its header and footer lines), the tax register (taxable
# amount, tax and surcharge per rate; dated item taxes read once before the bills, `DatedItemTaxes` in
# `billing/rates/ItemTax`) and the purchase register (day or vendor order); their window `RegisterForm` (the
# period to the minute with "Require With Time", the chosen users, the consultant and patient boxes, code boxes
# checked with their pick lists as they are left in `RegisterFormOptions`, the width boxes and display choices
# that size the printed and shown columns) and menu commands (`registerRegisterCommands`); the configurable
# register (`ConfigRegister`: the column chooser kept per transaction code in `SregGrid`, saved in one
# transaction under the manager right; the builder on in-memory rows with bill heads and tax categories numbered
# as met, no fixed limit, a repeated head taking its largest amount; the taxable amount through
# `BillTotals::evalFormula`) and its window `ConfigRegisterForm` ("Sale Register (Configurable)"); the registers
# of purchase item rows by date, party, item, party then item and item then party (`PurchaseItemRegister`: code
# ranges as text, an empty end no bound, each bill's amounts on its first listed row) and their window
# `PurchaseRegisterForm` under "Stock Registers › Purchase Registers" (`registerPurchaseItemRegisterCommands`;
# menus go three levels deep); tests in `tests/registers`, benchmark `bench/bench_registers`; the bill
# cancellation report (`BillCancelReport`: cancelled bills of a kind by billing or cancellation date, printed
# with the options of the Show that found them; its window `forms/BillCancelReportForm` on "Bill Cancellation
# report"; tests in `tests/refunds`); the transaction register of one code (`TransactionRegister`: bill items
# grouped by nine orders with head, item and total rows, bills told apart by number and code, each bill's
# amounts once where its rows come together; print columns per code and order in `SalergGrid`, saved in one
# transaction; the printed items or group rows) and its window `forms/TxRegisterForm` ("salreg", "Stock
# Registers › Sale Register" and "Purchase Register"); Schedule H1 (`ScheduleH1`: the item and generic flags
# saved in one transaction where changed, under the menu right; the register of their sales) with
# `forms/ScheduleH1Forms`; the detailed sale report, the tax-wise breakup and the concession register
# (`SaleAnalysis`) with `forms/SaleAnalysisForms`; the older sale registers (`OlderRegisters`,
# `forms/OlderRegisterForm`, "Stock Registers › Older Registers"); `forms/LeaveCheck` (a code box checked when
# left); the register window's pick lists (`RegisterOptions`); tests in `tests/txregs`.
# PanelRegisters, with src/reports/forms/PanelRegisterForms and PanelCommands: the panel wise bill register
# (bills keyed by number and code, whole last day), the summarized patient register and the printed panel rate
# list, as `RegisterGrid`s and `RegisterReport`s; their windows and the menu commands of the panel forms.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RegisterCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleRegisterPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaxRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillCancelReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseItemRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelRegisters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxRegisterPlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxRegisterColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionRegisterPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleH1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OlderRegisters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegisterOptions.cpp
)
