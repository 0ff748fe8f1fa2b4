# Billing's hospital side: the link, its linked save and books, patients and rooms, the indoor-patient issue.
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
  src/billing/hospital/HospitalBehind.cpp
)
