# The program's own icon.
list(APPEND DRAV_UI_SOURCES
  src/ui/icons/ProgramIcon.cpp
  src/ui/icons/icons.qrc
)
