list(APPEND DRAV_LOGIC_SOURCES
  src/hospital/services/DeptServiceChoice.cpp
  src/hospital/services/FastAccess.cpp
  src/hospital/services/ServiceLists.cpp
  src/hospital/services/ServiceTables.cpp
)
