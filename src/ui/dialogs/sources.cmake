# Small shared dialogs: the wait windows, the transaction-code choice, where a window of its own opens (and
# that its opener takes the keyboard back when it closes), the settings windows opened once at a time
# (`SingleWindow`), a frame laid over its form (`layOver`), the manager gate shown to the user and the
# password typed again before a tool unlocks (`ReauthDialog`).
list(APPEND DRAV_UI_SOURCES
  src/ui/dialogs/SelectTcForm.cpp
  src/ui/dialogs/WaitForms.cpp
  src/ui/dialogs/WindowPlace.cpp
  src/ui/dialogs/SingleWindow.cpp
  src/ui/dialogs/SmallDialogs.cpp
  src/ui/dialogs/VfitDialog.cpp
  src/ui/dialogs/ReauthDialog.cpp
  src/ui/dialogs/ManagerGate.cpp
)
