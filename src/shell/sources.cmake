# Sources of src/shell: the program's frame and the windows around it (log-on, users and rights, start page,
# query trace). It stands just below src/app: every area's forms reach it through core/wiring/Shell.
# The shell: the main window "MDIForm1" (`MainWindow`) with its menus (from the tree `core/rights/MenuTree`),
# its command registry (`setCommand`: command name → callback, filled by the areas through `src/app`), its
# shortcuts answered inside child windows (`MenuKeys`: a key the window declares with `setOwnKeys`, answers
# itself, types as a macro or edits text with stays the window's) and the keyboard handed back from a menu
# left by Esc (`MenuFocus`); log-on (`LoginForm`, `DatabaseInfoForm`), users (`UsersForm`), menu and
# security rights (`MenuRightsForm`, `SecurityRightsForm`), start page with the expiry panel (`StartPage`,
# `ExpiryPanel`), the consignee window, query trace (`QueryAnalyzerForm`).
list(APPEND DRAV_UI_SOURCES
  src/shell/forms/ConsigneeForm.cpp
  src/shell/forms/DatabaseInfoForm.cpp
  src/shell/forms/ExpiryPanel.cpp
  src/shell/forms/LoginForm.cpp
  src/shell/forms/MainWindow.cpp
  src/shell/forms/MainWindowCommands.cpp
  src/shell/forms/MenuFocus.cpp
  src/shell/forms/MenuKeys.cpp
  src/shell/forms/MenuRightsForm.cpp
  src/shell/forms/QueryAnalyzerForm.cpp
  src/shell/forms/SecurityRightsForm.cpp
  src/shell/forms/StartPage.cpp
  src/shell/forms/UsersForm.cpp
)
