list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/OpdSearchForm.cpp
  src/hospital/forms/PatientSearchForm.cpp
  src/hospital/forms/ServiceSelectCommands.cpp
  src/hospital/forms/ServiceSelectDeptForm.cpp
  src/hospital/forms/ServiceSelectForm.cpp
  src/hospital/forms/ServiceSelectFormList.cpp
)
# Panel item rates and discounts, and the patient-name update.
list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/PanelRateForm.cpp
  src/hospital/forms/PanelDiscountForms.cpp
  src/hospital/forms/PatientNameUpdateForm.cpp
)
