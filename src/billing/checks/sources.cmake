# The sale grid's cell checks.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/checks/ItemChecks.cpp
  src/billing/checks/SaleHeadChecks.cpp
)
