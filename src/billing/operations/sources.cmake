# Operations on saved bills: cancelling, renumbering and deleting.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/operations/BillCancel.cpp
  src/billing/operations/BillNumber.cpp
  src/billing/operations/HospCancel.cpp
)
