# Forms of the maintenance tools and their commands.
list(APPEND DRAV_UI_SOURCES
  src/admin/forms/AdminToolCommands.cpp
  src/admin/forms/BillComparisonForm.cpp
  src/admin/forms/BillHistoryForms.cpp
  src/admin/forms/CodeChangeForms.cpp
  src/admin/forms/DataCorrectionForms.cpp
  src/admin/forms/DataTransferForm.cpp
  src/admin/forms/DosConversionForm.cpp
  src/admin/forms/ErrorDetailDialog.cpp
  src/admin/forms/LineRepairForms.cpp
  src/admin/forms/MaintenanceHubForm.cpp
  src/admin/forms/MailForms.cpp
  src/admin/forms/PeriodBoxes.cpp
  src/admin/forms/RenumberBillForm.cpp
  src/admin/forms/RunCommandForm.cpp
  src/admin/forms/SettingsCommands.cpp
  src/admin/forms/SettingsFileForms.cpp
  src/admin/forms/SettingsHubForm.cpp
  src/admin/forms/SettingsScreenForm.cpp
  src/admin/forms/SettingsSmallForms.cpp
  src/admin/forms/TableBrowserForm.cpp
  src/admin/forms/UpdateCancelStatusForm.cpp
  src/admin/forms/UpdateGridForm.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/admin/forms/ExcelImportForm.cpp
  src/admin/forms/TextFileImportForm.cpp
)
# The company list, the new company and the import of an older database.
list(APPEND DRAV_UI_SOURCES
  src/admin/forms/CompanyCommands.cpp
  src/admin/forms/CompanyInfoForm.cpp
  src/admin/forms/CompanyListForm.cpp
  src/admin/forms/OlderImportForm.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/admin/forms/YearClosingForm.cpp
  src/admin/forms/CloseDataForm.cpp
)
# The settings screens, the connection settings, the password change and the maintenance password gate: the
# shell opens them and so do the tools above.
# The settings screens of the main window's menu (the tuning screens, "General Tunning", regional settings), the
# connection settings, the password change, about and good-bye dialogs, the maintenance password prompt and the
# tools behind it (`registerMaintenanceTool`, `registerRunningCounterTool`, `registerImportTool`); below the
# shell so the admin tools open them too.
list(APPEND DRAV_UI_SOURCES
  src/admin/forms/ConnectionSettingsForm.cpp
  src/admin/forms/MaintenanceGate.cpp
  src/admin/forms/SettingsDialogs.cpp
  src/admin/forms/SettingsForm.cpp
  src/admin/forms/SmallForms.cpp
)
