# Saving a sale bill: the bill as typed, its final checks, the counter patient and the part payment.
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
list(APPEND DRAV_LOGIC_SOURCES src/billing/save/RunningBill.cpp)
