# The program's own input controls and the field check every form uses.
list(APPEND DRAV_UI_SOURCES
  src/ui/controls/FieldCheck.cpp
  src/ui/controls/NumberBox.cpp
  src/ui/controls/DateBox.cpp
  src/ui/controls/DateTimeBox.cpp
  src/ui/controls/FocusColour.cpp
)
