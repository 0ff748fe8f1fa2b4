# Forms of the bill records and operations.
list(APPEND DRAV_UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/billing/forms/BillCancelForm.cpp
  ${CMAKE_SOURCE_DIR}/src/billing/forms/BillCancelForm.h
  ${CMAKE_SOURCE_DIR}/src/billing/forms/BillOpsCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/billing/forms/CancelledBillSelectForm.cpp
  ${CMAKE_SOURCE_DIR}/src/billing/forms/CancelledBillSelectForm.h
)
