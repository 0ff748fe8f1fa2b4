# Saved bills of any kind: look-up and numbering, renumbering, edit guard and lock, cancelling, deleting,
# printing, openers. Here and in src/billing/forms: the numbers every document shares (`BillNumber`: whether a
# bill is saved, `billExists`, the one look-up of a bill by number and code; a new bill's number proposed,
# `proposeBillNo`, `nextBillNoOf`, and confirmed at save, `confirmBillNo`, `billNoChangedMessage`; renumbering
# and deleting), an edit's, cancellation's or deletion's hold on the saved bill it loaded (`BillEditGuard`: its
# stamp, `lockBillForEdit`; `BillLock`), cancelling (`BillCancel`), the administrator's deletion of a saved sale
# or purchase bill (`BillDeletion`), return openers, against-bill look-ups, printing one saved bill of any kind
# (`BillPrint`), and the source document of a ledger line opened by its code with the view right
# (`DocumentOpeners`); a saved bill whose hospital part failed after ours and its part sent again
# (`HospitalBehind`), the failure a bill's save names (`SaveFailure.h`), and what a registered patient holds of
# each item batch, which no give-back, edit, deletion or cancellation may take below 0 (`PatientHeld`).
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
  src/billing/savedbills/HospitalBehind.cpp
  src/billing/savedbills/PatientHeld.cpp
)
