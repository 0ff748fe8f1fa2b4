# Forms of the maintenance tools and their commands.
list(APPEND DRAV_UI_SOURCES
  src/admin/forms/AdminToolCommands.cpp
  src/admin/forms/BillComparisonForm.cpp
  src/admin/forms/PeriodBoxes.cpp
  src/admin/forms/UpdateCancelStatusForm.cpp
)
