# Table models under the program's grids (Qt Core only).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/model/GridModel.cpp
  src/core/model/KeyedTableModel.cpp
  src/core/model/TypeAheadModel.cpp
)
