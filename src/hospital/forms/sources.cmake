list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/PatientSearchForm.cpp
)
# Panel item rates and discounts, and the patient-name update.
list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/PanelRateForm.cpp
  src/hospital/forms/PanelDiscountForms.cpp
  src/hospital/forms/PatientNameUpdateForm.cpp
)
