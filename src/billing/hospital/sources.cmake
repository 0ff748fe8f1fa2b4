# Billing's hospital side: the link, its linked save and books, patients and rooms, the indoor-patient issue.
# The hospital link: a linked save's two transactions (`LinkedSave`, chosen by `SaveScope`), pharmacy bills and
# credit notes into the hospital bill, the hospital bill's recomputation, the item check, patient look-ups
# (`getPatientInfo`), balances and letters, room look-ups, the registration as the sale bill's patient boxes
# take it and the patient's balances on both sides (`HospitalPatient`); the linked accounting books
# (`LinkedBooksPoster`: year tables, vouchers of both accounting products, hospital money documents,
# cancellation; a credit note's voucher in the Brimlow year tables of our database stands only with Zu's part:
# when Zu's commit fails after ours it is taken out with the bill's Zu marks in one transaction
# (`removeNewYearVoucher`, `hospitalBehindNotice` in `billing/savedbills/HospitalBehind`), so the bill sent again posts it once);
# the linked products' records (`LinkedBooksLines`) and their tables in the external section of the registry
# (`registerHospitalLinkTables`, `registerLinkedBooksTables`); a hospital bill's cancellation (`HospCancel`);
# what a patient still holds of the medicines issued (`IssuedMedicines`). Here and in
# src/billing/forms/IpdBillForm*: issues of medicines to patients admitted in the hospital product and their
# returns ("DravIPDBills", `IpdKind`): the columns of each kind, the admission read from the hospital, the
# header's pick lists (`IpdHeadLookups`), the panel discount of a line, the discount spread over the lines and
# the minimum-rate guard, what a patient may give back per item and batch (`checkReturnLimit`), the checks of OK
# (`finalCheckIpdBill`, then the sale checks) and the save (`saveIpdBill`, the sale bill's save with the bill
# marked "S" or "R"); tests in `tests/ipd`, `tests/hospital`.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/hospital/HospitalLink.cpp
  src/billing/hospital/HospitalTables.cpp
  src/billing/hospital/PatientInfo.cpp
  src/billing/hospital/PatientRooms.cpp
  src/billing/hospital/HospitalPatient.cpp
  src/billing/hospital/LinkedBooksLines.cpp
  src/billing/hospital/YearTables.cpp
  src/billing/hospital/LinkedBooksPoster.cpp
  src/billing/hospital/LinkedBooksHospital.cpp
  src/billing/hospital/HospCancel.cpp
  src/billing/hospital/IssuedMedicines.cpp
  src/billing/hospital/IpdBill.cpp
  src/billing/hospital/IpdHeadLookups.cpp
)
