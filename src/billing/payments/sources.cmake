# Counter patients of the pharmacy: their search, records, previous balance and receipts.
# Counter patients of the pharmacy (`CounterPatients`: search with bound patterns, previous balance, codes
# allocated at save, patient ledgers, counter receipts, the receipt list); their windows in
# `src/billing/forms/CounterPatientForms` (search, new patient, patient ledger, counter receipt, receipt list)
# beside the sale's card dialogs (`CardDetailsDialogs`).
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CounterPatients.cpp
)
