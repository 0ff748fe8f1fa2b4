# The purchase bill form and the purchase commands of the main window.
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PurchaseBillForm.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/PurchaseBillFormDetails.cpp
  src/purchase/forms/SizedItemDialog.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/purchase/forms/ChallanForm.cpp
)
