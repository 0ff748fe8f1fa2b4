# The pick list windows (lists, multiple choice, grid search, quick add) and the menu commands that pick a
# record, then open its window (`PickCommands`).
list(APPEND DRAV_UI_SOURCES
  src/ui/picklist/PickListShared.cpp
  src/ui/picklist/PickListBase.cpp
  src/ui/picklist/ListForm.cpp
  src/ui/picklist/MulSelForm.cpp
  src/ui/picklist/Lookup.cpp
  src/ui/picklist/QuickAddForms.cpp
  src/ui/picklist/GridSearchForm.cpp
  src/ui/picklist/SmallListForm.cpp
  src/ui/picklist/ShortListForm.cpp
)
list(APPEND DRAV_UI_SOURCES
  src/ui/picklist/PickCommands.cpp
)
