list(APPEND DRAV_LOGIC_SOURCES
  src/billing/links/HospitalLink.cpp
  src/billing/links/HospitalTables.cpp
  src/billing/links/PatientInfo.cpp
  src/billing/links/PatientRooms.cpp
  src/billing/links/HospitalPatient.cpp
)
# The linked accounting books: year tables and the postings into them.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/links/LinkedBooksLines.cpp
  src/billing/links/YearTables.cpp
  src/billing/links/LinkedBooksPoster.cpp
  src/billing/links/LinkedBooksHospital.cpp
)
