list(APPEND DRAV_UI_SOURCES
  src/core/forms/ConnectionSettingsForm.cpp
  src/core/forms/DatabaseInfoForm.cpp
  src/core/forms/LoginForm.cpp
  src/core/forms/MainWindow.cpp
  src/core/forms/SmallForms.cpp
  src/core/forms/StartRoutine.cpp
  src/core/forms/UsersForm.cpp
)
