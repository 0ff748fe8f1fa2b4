# The indoor-patient issue and return: its columns, patient, discounts, return limit, checks and save.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/ipd/IpdBill.cpp
  src/billing/ipd/IpdHeadLookups.cpp
)
