list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/masters/checks/MasterHooks.cpp
)
