# Bill operations.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/operations/AgainstBill.cpp
  src/billing/operations/DiscountAdjust.cpp
  src/billing/operations/ReturnOpeners.cpp
)
