# The program's grid: a QTableView over the grid model, with the flex-grid calls the forms use.
list(APPEND DRAV_UI_SOURCES
  src/ui/grid/Grid.cpp
  src/ui/grid/GridCells.cpp
  src/ui/grid/GridEdit.cpp
  src/ui/grid/GridData.cpp
  src/ui/grid/GridWidths.cpp
  src/ui/grid/CellEditor.cpp
)
