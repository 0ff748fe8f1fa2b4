# Year end and data moves: the table copy between databases (export and import).
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/yearend/TableCopy.cpp
)
