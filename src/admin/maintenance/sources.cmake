# Maintenance repairs run from the "Miscellenous Options" hub.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/maintenance/CodeChange.cpp
  src/admin/maintenance/DataCorrections.cpp
  src/admin/maintenance/LineRepairs.cpp
  src/admin/maintenance/MaintenanceRepairs.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/maintenance/ExcelImport.cpp
  src/admin/maintenance/TextTableLoader.cpp
  src/admin/maintenance/XlsxSheet.cpp
)
