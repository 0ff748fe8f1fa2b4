# The print options frame of report forms.
list(APPEND DRAV_UI_SOURCES
  src/ui/printframe/VunPrintFrame.cpp
)
