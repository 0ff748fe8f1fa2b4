# The hospital area's windows: the patient and OPD searches with what they share, the service picker.
list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/PatientSearchForm.cpp
  src/hospital/forms/PatientSearchFormOpd.cpp
  src/hospital/forms/PatientSearchParts.cpp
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
# Indents, the pending-indent picker, the lab comments and the hospital-side pickers.
list(APPEND DRAV_UI_SOURCES
  src/hospital/forms/BatchDetailForm.cpp
  src/hospital/forms/IndentForm.cpp
  src/hospital/forms/LabCommentsForm.cpp
  src/hospital/forms/PendingIndentPicker.cpp
  src/hospital/forms/ReceiptSearchForm.cpp
  src/hospital/forms/RoomStatusForm.cpp
)
