# The pharmacy counter: the running bill kept open through the day, and the counter patients.
# Here and in src/billing/forms/RunningBillForm: the counter sale ("Counter Sale"): the open running cash sale
# bills and their chooser, the counter's column set, the checks of OK and the save again of the whole bill
# (`saveRunningBill`, following `planRunningBillSave` over the sale's plan `planSaleSave`: its refusals of a bill
# the hospital holds, rights, edit stop and lock, the bill re-read under its row lock and refused when another
# window saved it since the load, history, amounts, item rows as an edited bill, heads, voucher; "Mark Complete
# Bill" ends the running bill and, when linked, posts it once to the hospital bill and the linked books); tests
# in `tests/runningbill`. Counter patients of the pharmacy (`CounterPatients`: search with bound patterns,
# previous balance, codes allocated at save, patient ledgers, counter receipts, the receipt list); their
# windows in src/billing/forms/CounterPatientForms (the counter patient of a sale is in src/billing/salebill).
# The list of every road that takes money against a bill, each driven as its window drives it
# (`MoneyRoads`: the bill receipt, the counter patient's receipt, the balance payment).
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/counter/CounterPatients.cpp
  src/billing/counter/MoneyRoads.cpp
  src/billing/counter/RunningBill.cpp
)
