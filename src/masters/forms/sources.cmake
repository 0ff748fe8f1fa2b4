list(APPEND DRAV_UI_SOURCES
  ${CMAKE_SOURCE_DIR}/src/masters/forms/FieldControls.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterAddProcs.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterDetailGrid.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterForm.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterFormCommands.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterGridView.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterReportDesigner.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterDetailGrid.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterForm.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterGridView.h
  ${CMAKE_SOURCE_DIR}/src/masters/forms/MasterReportDesigner.h
)
