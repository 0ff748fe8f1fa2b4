list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/OpdSearchForm.cpp
  src/hospital/forms/PatientSearchForm.cpp
  src/hospital/forms/ServiceSelectCommands.cpp
  src/hospital/forms/ServiceSelectDeptForm.cpp
  src/hospital/forms/ServiceSelectForm.cpp
)
