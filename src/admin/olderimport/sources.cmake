# The import of an older database of the program into a blank one, through a source of rows (an SQLite
# database, or an Access file read with mdbtools).
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/olderimport/OlderImport.cpp
  src/admin/olderimport/OlderSource.cpp
)
