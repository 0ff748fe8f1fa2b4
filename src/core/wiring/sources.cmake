list(APPEND DRAV_LOGIC_SOURCES
  src/core/wiring/Doors.cpp
  src/core/wiring/Shell.cpp
)
