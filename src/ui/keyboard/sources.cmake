# Enter as Tab, keyboard macros, date shortcuts and grid editing from the keyboard; the keys every window answers
# alike (`ProgramKeys`: Enter, Esc asking before typed changes are lost, Alt letters, F10) and the Alt letters
# a window's controls claim (`AccessKeys`); a window's save commands (its keys and its button, `SaveCommand`),
# their one road, what is open finished first, and a document form's refused save said in words with the
# keyboard handed to what must change, in one file (`SaveRoad.cpp`, declared by `SaveCommand.h`, `SaveRoad.h`
# and `SaveRefusal.h`); a box
# holding more than its column refused before a save (`OverlongRefusal`).
# Each moves the keyboard inside the key's own handler.
list(APPEND DRAV_UI_SOURCES
  src/ui/keyboard/AccessKeys.cpp
  src/ui/keyboard/Keyboard.cpp
  src/ui/keyboard/ProgramKeys.cpp
  src/ui/keyboard/SaveRoad.cpp
  src/ui/keyboard/OverlongRefusal.cpp
)
