# Here and in src/masters/forms: master definitions and the generic master form (browse, grid view, detail grid
# with the rows a master reads for it, further grids by name that a check field opens, report designer); the
# Masters menu commands and "Bill Settings"; the ledger account and group rules (`LedgerRules`).
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterFields.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterModel.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterRights.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterOpeners.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterOpenersBilling.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/ClientLedger.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterBuiltinHooks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/ReportFilter.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/MasterGridRows.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/master/LedgerRules.cpp
)
