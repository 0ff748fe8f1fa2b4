# The sale bill's logic: its lines over the grid, line arithmetic, totals and net.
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
