list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/masters/checks/MasterHooks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/ValueChecks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/LookupHooks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/HospitalMasterHooks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/LedgerRules.cpp
)
