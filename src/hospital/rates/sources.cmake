# The hospital service rate engine (`getServRate` and its entry `getServRateWithDeptDisc`: the chain of rate
# stages over the hospital product's rate tables, read on the hospital connection, with the text of the rules
# that gave the rate; the caller's indoor and outdoor bills reach it through `IpdRateContext` and
# `OpdRateContext`), the panel, consultant, critical-care, emergency, time-wise, slab and package lookups and
# the panel discounts it asks (`RateLookups`), and the registration of those tables
# (`registerHospitalRateTables`).
list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/rates/RateTables.cpp
  src/hospital/rates/RateLookups.cpp
  src/hospital/rates/PanelDiscounts.cpp
  src/hospital/rates/ServiceRateEngine.cpp
  src/hospital/rates/ServiceRateStages.cpp
  src/hospital/rates/ServiceRateClassStages.cpp
)
