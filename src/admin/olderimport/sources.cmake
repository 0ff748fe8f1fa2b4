# The import of an older database of the program into a blank one, through a source of rows (an SQLite
# database, or an Access file read with mdbtools).
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/olderimport/OlderImport.cpp
  src/admin/olderimport/OlderSource.cpp
)
# The conversion of the older text-mode version's items and item groups, read through an ODBC data source.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/olderimport/OdbcSource.cpp
  src/admin/olderimport/DosConversion.cpp
)
