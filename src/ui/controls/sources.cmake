# The program's own input controls, the field check every form uses, the tie of a box to its column's width
# (`ColumnBox`), and the caption that shows an access letter the window answers itself (`CaptionLabel`).
list(APPEND DRAV_UI_SOURCES
  src/ui/controls/FieldCheck.cpp
  src/ui/controls/NumberBox.cpp
  src/ui/controls/DateBox.cpp
  src/ui/controls/DateTimeBox.cpp
  src/ui/controls/FocusColour.cpp
  src/ui/controls/ColumnBox.cpp
  src/ui/controls/CaptionLabel.cpp
)
