# Saved bills of any kind: look-up, renumbering, edit guard and lock, cancelling, deleting, printing, openers.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/savedbills/AgainstBill.cpp
  src/billing/savedbills/BillCancel.cpp
  src/billing/savedbills/BillEditGuard.cpp
  src/billing/savedbills/BillLock.cpp
  src/billing/savedbills/BillNumber.cpp
  src/billing/savedbills/DocumentOpeners.cpp
  src/billing/savedbills/ReturnOpeners.cpp
  src/billing/savedbills/BillDeletion.cpp
  src/billing/savedbills/BillPrint.cpp
)
