# The hospital connection, the closing of the connections kept for later, and machine facts.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/links/HospConn.cpp
  src/core/links/HostInfo.cpp
  src/core/links/KeptConnections.cpp
  src/core/links/WorkTables.cpp
)
