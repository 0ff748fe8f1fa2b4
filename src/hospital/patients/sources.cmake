list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/patients/ConsultantSearch.cpp
  src/hospital/patients/OpdSearch.cpp
  src/hospital/patients/PatientSearch.cpp
)
