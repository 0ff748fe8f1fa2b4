# Log-on, users, passwords, maintenance codes, counters, backup, the database prepared before the log-on
# (`prepareDatabase`), the checks of the shop's database before the log-on opens it (there, not empty, its header
# and write-ahead log sound, the program's: `ShopDatabase`, `WriteAheadLog`, through handles of SQLite's own that
# make nothing beside the file, `SqliteFileHandle`), the whole-file check that runs while the log-on waits
# (`ShopFileCheck`), and the private files (mode 0600) every writer of a report, bill, workbook, log or copy goes
# through.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/startup/Backup.cpp
  src/core/startup/BackupPart.cpp
  src/core/startup/Login.cpp
  src/core/startup/Maintenance.cpp
  src/core/startup/Passwords.cpp
  src/core/startup/PrivateFiles.cpp
  src/core/startup/ShopDatabase.cpp
  src/core/startup/ShopFileCheck.cpp
  src/core/startup/SqliteFileHandle.cpp
  src/core/startup/Users.cpp
  src/core/startup/WriteAheadLog.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  src/core/startup/Counters.cpp
  src/core/startup/Prepare.cpp
)
