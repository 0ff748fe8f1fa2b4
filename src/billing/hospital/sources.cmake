# Billing's hospital side: the link, its linked save and books, patients and rooms.
# The hospital link: a linked save's two transactions (`LinkedSave`, chosen by `SaveScope`), pharmacy bills and
# credit notes into the hospital bill, the hospital bill's recomputation, the item check, patient look-ups
# (`getPatientInfo`), balances and letters, room look-ups, the registration as the sale bill's patient boxes
# take it and the patient's balances on both sides (`HospitalPatient`); the linked accounting books
# (`LinkedBooksPoster`: year tables, vouchers of both accounting products, hospital money documents,
# cancellation; a credit note's voucher in the Brimlow year tables of our database stands only with Zu's part:
# when Zu's commit fails after ours it is taken out with the bill's Zu marks in one transaction
# (`removeNewYearVoucher`; `hospitalBehindNotice` in `billing/savedbills/HospitalBehind`), so the bill sent
# again posts it once);
# the linked products' records (`LinkedBooksLines`) and their tables in the external section of the registry
# (`registerHospitalLinkTables`, `registerLinkedBooksTables`); a hospital bill's cancellation (`HospCancel`);
# what a patient still holds of the medicines issued (`IssuedMedicines`). The indoor-patient issue stands
# above the sale bill, in src/billing/ipd.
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
)
