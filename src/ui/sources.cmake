# Sources of src/ui: everything here is widgets.
list(APPEND DRAV_UI_SOURCES
  src/ui/QtPrompt.cpp
)
