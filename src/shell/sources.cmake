# Sources of src/shell: the program's frame and the windows around it (log-on, users and rights, start page,
# query trace). It stands just below src/app: every area's forms reach it through core/wiring/Shell.
list(APPEND DRAV_UI_SOURCES
  src/shell/ConsigneeForm.cpp
  src/shell/DatabaseInfoForm.cpp
  src/shell/ExpiryPanel.cpp
  src/shell/LoginForm.cpp
  src/shell/MainWindow.cpp
  src/shell/MainWindowCommands.cpp
  src/shell/MenuKeys.cpp
  src/shell/MenuRightsForm.cpp
  src/shell/MenuTree.cpp
  src/shell/QueryAnalyzerForm.cpp
  src/shell/SecurityRightsForm.cpp
  src/shell/StartPage.cpp
  src/shell/UsersForm.cpp
)
