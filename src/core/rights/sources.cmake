list(APPEND DRAV_LOGIC_SOURCES
  src/core/rights/HospPatients.cpp
  src/core/rights/HospRoleRights.cpp
  src/core/rights/MenuTree.cpp
  src/core/rights/Rights.cpp
  src/core/rights/RightsTables.cpp
  src/core/rights/ToolUnlock.cpp
)
