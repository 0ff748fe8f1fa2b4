# Sources of src/shell: the program's frame and the windows around it (log-on, users and rights, start page,
# query trace). It stands just below src/app: every area's forms reach it through core/wiring/Shell.
list(APPEND DRAV_UI_SOURCES
  src/shell/forms/ConsigneeForm.cpp
  src/shell/forms/DatabaseInfoForm.cpp
  src/shell/forms/ExpiryPanel.cpp
  src/shell/forms/LoginForm.cpp
  src/shell/forms/MainWindow.cpp
  src/shell/forms/MainWindowCommands.cpp
  src/shell/forms/MenuKeys.cpp
  src/shell/forms/MenuRightsForm.cpp
  src/shell/forms/QueryAnalyzerForm.cpp
  src/shell/forms/SecurityRightsForm.cpp
  src/shell/forms/StartPage.cpp
  src/shell/forms/UsersForm.cpp
)
