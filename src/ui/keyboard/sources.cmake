# Enter as Tab, keyboard macros, date shortcuts and grid editing from the keyboard; the keys every window answers
# alike (`ProgramKeys`: Enter, Esc asking before typed changes are lost, Alt letters, F10) and the Alt letters
# a window's controls claim (`AccessKeys`); keys typed ahead of the program wait in one queue for the control
# that has the keyboard (`KeyQueue`, with `KeyRelay` holding on X11 the keys Qt would drop while a modal
# window opens).
list(APPEND DRAV_UI_SOURCES
  src/ui/keyboard/AccessKeys.cpp
  src/ui/keyboard/KeyRelay.cpp
  src/ui/keyboard/Keyboard.cpp
  src/ui/keyboard/ProgramKeys.cpp
  src/ui/keyboard/KeyQueue.cpp
  src/ui/keyboard/KeyedApplication.cpp
)
