# Year end and data moves: the table copy between databases (export and import), the year closing and the
# closing of data up to a date.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/yearend/CloseData.cpp
  src/admin/yearend/ClosingStock.cpp
  src/admin/yearend/TableCopy.cpp
  src/admin/yearend/YearClosing.cpp
)
