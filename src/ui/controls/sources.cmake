# The program's own input controls, the field check every form uses, and the tie of a box to its column's width
# (`ColumnBox`).
list(APPEND DRAV_UI_SOURCES
  src/ui/controls/FieldCheck.cpp
  src/ui/controls/NumberBox.cpp
  src/ui/controls/DateBox.cpp
  src/ui/controls/DateTimeBox.cpp
  src/ui/controls/FocusColour.cpp
  src/ui/controls/ColumnBox.cpp
)
