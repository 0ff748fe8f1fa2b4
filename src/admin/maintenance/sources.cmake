# Maintenance repairs run from the "Miscellenous Options" hub.
# Here and in src/admin/forms: the maintenance hub "Miscellenous Options" (`frmmiscleneous`, managers only;
# every button that rewrites data asks the manager's password again through `ReauthDialog`, and F7 does so to
# show "Master Settings"): duplicate codes of the masters, the special-character repair
# (`repairSpecialCharacters`: NUL to blank by row id on SQLite, every item and ledger code column of
# `codeColumns`, the batches and the bill numbers stored by the code rule, those whose mended form another
# master row or bill has named, missing items added once per code, one transaction), the schema brought to the registry's widths, ledger and opening balances, the batch table,
# compacting; `LineRepairs` with `LineRepairForms`: the item rows without an item ("Remove Items from
# Transaction": listed, deleted by row identity in one transaction with history copies and the batch table
# following) and the gross totals of sale bills ("Update Gross Total in Bills": empty values only, one
# transaction); `DataCorrections` with `DataCorrectionForms`: purchase prices made tax-inclusive
# (`frmupdatemrp`), the hospital's patient codes written into the bills (`frmpatientbalance`, "Update
# PatientCode in Bill using ZU Data"), the odd characters of item codes (`frmnamecheck`), the hospital store's
# item groups listed read-only (`frmimportStore`, "Import from ZEZEROR"); `RenumberBillForm` ("Change Billnos.",
# `frmchnbill`) over the shared `changeBillNo`; `CodeChange` with `CodeChangeForms`: an item's or ledger's code
# changed in every column that holds it (the list in `codeColumns`, missing tables skipped), items merged with
# balances and batches recomputed, long item codes shortened to a series, each in one transaction; `XlsxSheet`
# (the active sheet of an .xlsx read from its zip with zlib, whole used range, formulas without their value and
# error cells kept as unread; a sheet written back through libxlsxwriter) and `ExcelImport` with
# `ExcelImportForm` (`frmexcellink` items, `frmexceligroup` the "Igroup"/"dravMakeMaster" masters: the mapping
# row checked, rows checked (an unread cell or a text where a number is mapped refuses its row, naming the cell)
# and inserted through the row writer, each under its savepoint, statuses to "<name> status.xlsx" beside the
# workbook); `TextTableLoader` with `TextFileImportForm` (`frmCovertTextfile`: a table text file, Windows-1252,
# checked whole against the registry, the users and rights tables refused, then the table replaced in one
# transaction); the other maintenance windows are reached by their form names through the named-form door and
# stay disabled until installed.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/maintenance/CodeChange.cpp
  src/admin/maintenance/DataCorrections.cpp
  src/admin/maintenance/LineRepairs.cpp
  src/admin/maintenance/MaintenanceRepairs.cpp
)
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/maintenance/ExcelImport.cpp
  src/admin/maintenance/TextTableLoader.cpp
  src/admin/maintenance/XlsxSheet.cpp
)
