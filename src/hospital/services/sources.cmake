# Here and in src/hospital/forms/ServiceSelect*: the hospital service pickers' logic on the connection handed
# over: department lists, service lists by department, kind and surgery type with the panel's filters, a sort
# enum, the patient's recent services (at most six), the chosen codes in order (`ChosenServices`), group
# selection (`groupMatch`), the users' fast-access departments in `zu_fast_access_dept` saved in one transaction
# (`FastAccess`), the department-wise choice with right 42 applied to panel codes and the fallback list and
# packages expanded into their lines (`DeptServiceChoice`, `ServiceDetails`), the consultant share record; the
# picker window "Multiple Select ..." (`ServiceSelectForm`: type-to-find through the index grid,
# F1/F3/F4/F7/F12, widths and sort column saved under its tag) and the "&Miscellenous Reports" commands (rate
# inquiry for an IPD No, the two OPD searches); tests in `tests/hospsel`.
list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/services/DeptServiceChoice.cpp
  src/hospital/services/FastAccess.cpp
  src/hospital/services/ServiceLists.cpp
  src/hospital/services/ServiceTables.cpp
)
