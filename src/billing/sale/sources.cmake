# The sale bill's logic: its lines over the grid, line arithmetic, totals and net.
# Here and in src/billing/forms/SaleBill*: the sale bill: its column set and heads (`SaleBillModel`), the grid
# engine over the grid model (`BillGridEngine`, which implements `BillLines`, the one interface cell checks see,
# and runs the columns' hooks by name through a `CellHookTable`), totals and net (`BillTotals`), loading a saved
# bill and its lock (`SaleBillLoad`), what a patient still holds of the medicines issued (`IssuedMedicines`);
# the form, one class for both twins, keying its lines through the grid's `CellEditor` with the sale checks,
# with its commands (`operations/SaleBillCommands`: numbers and their confirmation at save, list, edit, cancel,
# delete), the return list window (`SaleBillReturnList`), the patient, consultant, panel, room and tax-category
# boxes with the patient's balance and the grid's batch and cancelled-bill pickers (`SaleBillFormHospital`), and
# the doors it prints and opens ledgers through (`setBillPrinter`, `setLedgerViewOpener`); the grid's F8 (batch
# check in the batch cell), F10 (the item's stock ledger, the named window "iledger") and Ctrl macros of the
# description editor (`vbMacroKey`/`ctrlMacroText` in `core/formstate/KeyMacros`); the Alt+F8 tax frame of a
# line shared with the IPD form (`forms/TaxDetailsFrame`); the item's last sale over the bill, shared with the
# counter sale (`forms/LastSalePanel`); tests of a hospital patient's sale in `tests/hosplink`.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/sale/BillTotals.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/sale/BillGridEngine.cpp
  src/billing/sale/SaleBillModel.cpp
  src/billing/sale/SaleBillLoad.cpp
  src/billing/sale/IssuedMedicines.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/sale/BillVoucherBuilder.cpp
  src/billing/sale/BillReceipts.cpp
  src/billing/sale/SaleSavePlan.cpp
  src/billing/sale/BillSaveTransaction.cpp
)
