list(APPEND DRAV_LOGIC_SOURCES
  src/billing/links/HospitalLink.cpp
  src/billing/links/HospitalTables.cpp
  src/billing/links/PatientInfo.cpp
  src/billing/links/PatientRooms.cpp
)
