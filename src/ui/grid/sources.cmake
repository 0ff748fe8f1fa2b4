# The program's grid over QTableWidget.
list(APPEND DRAV_UI_SOURCES
  src/ui/grid/Grid.cpp
  src/ui/grid/GridEdit.cpp
  src/ui/grid/GridData.cpp
)
