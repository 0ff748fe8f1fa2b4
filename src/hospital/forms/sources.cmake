list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/PatientSearchForm.cpp
)
