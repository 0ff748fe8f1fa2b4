# Log-on, users, passwords, counters, backup, the checks of the shop's database before the
# log-on opens it (there, sound, the program's), and the private files (mode 0600) every writer of a report,
# bill, workbook, log or copy goes through.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/startup/Backup.cpp
  src/core/startup/Login.cpp
  src/core/startup/Maintenance.cpp
  src/core/startup/Passwords.cpp
  src/core/startup/PrivateFiles.cpp
  src/core/startup/ShopDatabase.cpp
  src/core/startup/Users.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  src/core/startup/Counters.cpp
  src/core/startup/Prepare.cpp
)
