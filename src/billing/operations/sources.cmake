# Operations on saved bills: cancelling, renumbering, deleting, returns and the small bill decisions.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/operations/AgainstBill.cpp
  src/billing/operations/BillCancel.cpp
  src/billing/operations/BillEditGuard.cpp
  src/billing/operations/BillLock.cpp
  src/billing/operations/BillNumber.cpp
  src/billing/operations/DiscountAdjust.cpp
  src/billing/operations/DocumentOpeners.cpp
  src/billing/operations/HospCancel.cpp
  src/billing/operations/ReturnOpeners.cpp
  src/billing/operations/SaleBillCommands.cpp
)
