# Operations on saved bills: cancelling, renumbering, deleting, returns and the small bill decisions.
# Here and in src/billing/forms: whether a bill is saved (`billExists`, the one look-up of a bill by number and
# code), an edit's, cancellation's or deletion's hold on the saved bill it loaded (`BillEditGuard`: its stamp,
# `lockBillForEdit`), cancelling, renumbering and deleting saved bills, return openers, against-bill look-ups;
# the bill cancellation form and the small bill dialogs.
# DocumentOpeners: the source document of a ledger line opened by its code, with the view right.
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
