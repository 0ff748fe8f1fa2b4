list(APPEND DRAV_LOGIC_SOURCES
  src/core/picklist/PickOrders.cpp
  src/core/picklist/AddProcs.cpp
  src/core/picklist/LookupCore.cpp
  src/core/picklist/QuickAdd.cpp
  src/core/picklist/PickQuery.cpp
)
