# The batch picker's lists and choices.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/pickers/BatchPick.cpp
)
