# The doors (`declareDoor`, `unsetDoors`), the interface `Shell` through which the areas bind their menu
# commands and show their windows, and the one listing of both (`programWiring`).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/wiring/Doors.cpp
  src/core/wiring/Shell.cpp
)
