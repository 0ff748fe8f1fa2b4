# Saved control values and grid layouts of forms.
list(APPEND DRAV_UI_SOURCES
  src/ui/formstate/FormState.cpp
  src/ui/formstate/NamedFormWindow.cpp
  src/ui/formstate/TypedEdits.cpp
)
