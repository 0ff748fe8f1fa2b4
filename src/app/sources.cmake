# Sources of src/app, the composition root: the start routine installs what the areas offer one another and
# binds their commands into the main window. It links the widgets (DRAV_UI_SOURCES); main.cpp is the program.
list(APPEND DRAV_UI_SOURCES
  src/app/StartRoutine.cpp
)
