# Sources of src/app, the composition root: the start routine installs what the areas offer one another and
# binds their commands into the main window. It links the widgets (DRAV_UI_SOURCES); main.cpp is the program.
# The program: `main.cpp` (over `KeyedApplication`) and the start routine (the shared connection from the
# connection file, or from the connection form, which writes the file only once its connection works), which
# installs the pick lists' add procedures and binds each area's commands into the main window (`wireProgram`).
list(APPEND DRAV_UI_SOURCES
  src/app/CheckWindows.cpp
  src/app/StartRoutine.cpp
)
