# Maintenance tools: passing bill cancellations on to the accounting product, the bill comparison.
# Here and in src/admin/forms: Update Cancellation Status, the pharmacy and hospital bill comparison; their
# windows; `DatabaseTools`: `takeBackup` (the one backup function, over `backupDatabase` in core/startup) and
# `compactDatabase` (work tables dropped, safety copy, VACUUM); `RunCommand` (one SELECT on a read-only
# connection, writing and "Select with Update" of one table's rows after the unlock, every statement in
# vunToolAudit) with `RunCommandForm` (its rows printed through the print frame, `commandResultReport`) and its
# update grid `UpdateGridForm` ("Updating Data"); `TableBrowser` (the database's tables from its catalogue, work
# tables left out, their columns with kinds from the registry and the structure report built in memory, the
# primary-key check, export of a listed table only) with `TableBrowserForm` ("Trial", "&Tables"); `ErrorReport`
# (the report text, Error.xml, the https upload; endpoint in dravolin.ini [errorreport]) with
# `ErrorDetailDialog`, installed as the prompt's error window, the text boxes of the window the error happened
# on in its CONTROL list (`errorFormControls`, passwords and secret boxes empty); the table browser's print of
# every table's structure (`structureLines`).
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/tools/BillComparison.cpp
  src/admin/tools/CancelStatusUpdate.cpp
  src/admin/tools/DatabaseTools.cpp
  src/admin/tools/ErrorReport.cpp
  src/admin/tools/RunCommand.cpp
  src/admin/tools/TableBrowser.cpp
)
