# Billing's indoor-patient issue: the sale bill's save and checks over the hospital's admission.
# Here and in src/billing/forms/IpdBillForm*: issues of medicines to patients admitted in the hospital product
# and their returns ("DravIPDBills", `IpdKind`): the columns of each kind, the admission read from the hospital,
# the header's pick lists (`IpdHeadLookups`), the panel discount of a line, the discount spread over the lines
# and the minimum-rate guard, what a patient may give back per item and batch (`checkReturnLimit`), the checks
# of OK (`finalCheckIpdBill`, then the sale checks) and the save (`saveIpdBill`, the sale bill's save with the
# bill marked "S" or "R"); tests in `tests/ipd`, `tests/hospital`.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/ipd/IpdBill.cpp
  src/billing/ipd/IpdHeadLookups.cpp
)
