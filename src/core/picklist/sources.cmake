# The pick lists' logic without widgets: their queries and orders, the Add procedures they call by name and
# the quick add of a record.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/picklist/PickOrders.cpp
  src/core/picklist/AddProcs.cpp
  src/core/picklist/LookupCore.cpp
  src/core/picklist/QuickAdd.cpp
  src/core/picklist/PickQuery.cpp
)
