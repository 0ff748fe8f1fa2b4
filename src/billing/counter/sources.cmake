# The pharmacy counter: the running bill kept open through the day, and the counter patients.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/counter/CounterPatients.cpp
  src/billing/counter/CounterPatient.cpp
  src/billing/counter/RunningBill.cpp
)
