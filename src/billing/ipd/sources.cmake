# The indoor-patient issue and return: its columns, patient, discounts, return limit, checks and save.
# Here and in src/billing/forms/IpdBillForm*: issues of medicines to patients admitted in the hospital product
# and their returns ("DravIPDBills", `IpdKind`): the columns of each kind, the admission read from the hospital,
# the panel discount of a line, the discount spread over the lines and the minimum-rate guard, what a patient
# may give back per item and batch (`checkReturnLimit`), the checks of OK (`finalCheckIpdBill`, then the sale
# checks) and the save (`saveIpdBill`, the sale bill's save with the bill marked "S" or "R"); the form with its
# commands, opened by `openIpdBillForm` (refused where the pharmacy is not linked) and bound to "&Issue to
# Indoor Patient" and "Sale Re&turn from Indoor Patient"; tests in `tests/ipd`.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/ipd/IpdBill.cpp
  src/billing/ipd/IpdHeadLookups.cpp
)
