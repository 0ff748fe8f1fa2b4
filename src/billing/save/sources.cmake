# Saving a sale bill: the bill as typed, its final checks, the counter patient and the part payment.
# Here and in src/billing/sale/BillSaveTransaction, BillVoucherBuilder and src/billing/forms/SaleBillSave:
# saving a sale bill: the bill as plain values (`SaleBillDraft`), the final checks of OK and the negative-stock
# check (`SaleBillChecks`), what a registered patient may return per item batch (`ReturnLimits`), the counter
# patient, the print request (`printBill` through the installed printer, each request also kept); the save in
# one transaction (`saveSaleBill`: number drawn from the counters or the shown one confirmed through
# `confirmBillNo`, history, bill row, item rows and stock, heads, patient, voucher, receipt, hospital posting)
# and the bill's voucher lines (`buildBillVoucher`); the receipt written with a bill, its number kept in the
# bill's `vcodecash` to tell it from later receipts (`BillReceipts`); the form's adapter (narration, card
# details with the last four digits only), installed as the sale bill form's saver by the start routine; tests
# in `tests/billing_save` (a GUI program keys a whole sale through the form).
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/save/SaleBillDraft.cpp
  src/billing/save/SaleBillChecks.cpp
  src/billing/save/SaleBillCheckPlan.cpp
  src/billing/save/CounterPatient.cpp
  src/billing/save/BillPrint.cpp
  src/billing/save/ReturnLimits.cpp
  src/billing/save/HospitalBehind.cpp
)
# The running bill of the counter: choosing it, its final checks and its save.
# Here and in src/billing/forms/RunningBillForm: the counter sale ("Counter Sale"): the open running cash sale
# bills and their chooser, the counter's column set, the checks of OK and the save again of the whole bill
# (`saveRunningBill`: its refusals of a bill the hospital holds, its voucher and its linked postings taken from
# the sale's plan `planSaleSave` over the bill as a cash sale running until completed; rights, edit stop and
# lock, the bill re-read under its row lock and refused when another window saved it since the load, history,
# amounts, item rows as an edited bill, heads, voucher; "Mark Complete Bill" ends the running bill and, when
# linked, posts it once to the hospital bill and the linked books); the form over the sale's grid engine, cell
# editor and checks, with the saved lines yellow and closed; tests in `tests/runningbill`.
list(APPEND DRAV_LOGIC_SOURCES src/billing/save/RunningBill.cpp)
