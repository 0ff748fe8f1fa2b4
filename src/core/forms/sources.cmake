list(APPEND DRAV_UI_SOURCES
  src/core/forms/ConnectionSettingsForm.cpp
  src/core/forms/DatabaseInfoForm.cpp
  src/core/forms/ExpiryPanel.cpp
  src/core/forms/LoginForm.cpp
  src/core/forms/MainWindow.cpp
  src/core/forms/MainWindowCommands.cpp
  src/core/forms/MenuRightsForm.cpp
  src/core/forms/MenuTree.cpp
  src/core/forms/PickCommands.cpp
  src/core/forms/QueryAnalyzerForm.cpp
  src/core/forms/SecurityRightsForm.cpp
  src/core/forms/SettingsDialogs.cpp
  src/core/forms/SettingsForm.cpp
  src/core/forms/SmallForms.cpp
  src/core/forms/StartPage.cpp
  src/core/forms/UsersForm.cpp
)
