# The sale bill whole: draft, columns, checks, lists and commands, load, the save's plan and transaction, voucher.
# Here and in src/billing/forms/SaleBill*: the sale bill's column set and heads (`SaleBillModel`), loading a
# saved bill (`SaleBillLoad`; its lock in `billing/savedbills/BillLock`), the bill as plain values
# (`SaleBillDraft`), the final checks of OK and the negative-stock check (`SaleBillChecks`, in the order
# `SaleBillCheckPlan` plans), the sale grid's cell checks (`addSaleCellHooks` in `ItemChecks`: item, batch,
# quantity; in `PriceChecks`: packing, rate, tax and discount, the master write-back) and head checks
# (`SaleHeadChecks`), what a registered patient may return per item batch (`ReturnLimits`); a new bill's
# defaults and first number, the bill list, the bills before and after, the delete right, whether a bill is
# linked or cancelled (`SaleBillCommands`; the number's confirmation at save is in billing/savedbills/BillNumber);
# the save in one transaction
# (`saveSaleBill` in `BillSaveTransaction`, following `planSaleSave`: the number drawn from the counters or the
# shown one confirmed, history, bill row, item rows and stock, heads, patient, voucher, receipt, hospital
# posting; the counter patient settled and written, `CounterPatient`), the bill's voucher lines
# (`buildBillVoucher`) and the receipt written with a bill, its number kept in the bill's `vcodecash`
# (`BillReceipts`); the form's adapter `saveSaleBillFromForm` in src/billing/forms/SaleBillSave; tests in
# `tests/billing_save`, `tests/billing_sale`, `tests/hosplink`.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/salebill/ItemChecks.cpp
  src/billing/salebill/PriceChecks.cpp
  src/billing/salebill/SaleHeadChecks.cpp
  src/billing/salebill/SaleBillCommands.cpp
  src/billing/salebill/SaleBillModel.cpp
  src/billing/salebill/SaleBillLoad.cpp
  src/billing/salebill/BillVoucherBuilder.cpp
  src/billing/salebill/BillReceipts.cpp
  src/billing/salebill/SaleSavePlan.cpp
  src/billing/salebill/BillSaveTransaction.cpp
  src/billing/salebill/SaleBillDraft.cpp
  src/billing/salebill/GridDraftLine.cpp
  src/billing/salebill/SaleBillChecks.cpp
  src/billing/salebill/SaleBillCheckPlan.cpp
  src/billing/salebill/ReturnLimits.cpp
  src/billing/salebill/CounterPatient.cpp
)
