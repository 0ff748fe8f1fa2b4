# Enter as Tab, keyboard macros, date shortcuts and grid editing from the keyboard.
list(APPEND DRAV_UI_SOURCES
  src/ui/keyboard/AccessKeys.cpp
  src/ui/keyboard/Keyboard.cpp
  src/ui/keyboard/ProgramKeys.cpp
)
