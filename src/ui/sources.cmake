# Sources of src/ui: everything here is widgets. Each sub-folder lists its own files in its sources.cmake.
# The Qt prompt service; `guarded()` (`ui/Guarded.h`: a slot's work, with the program's errors shown through the
# prompt); `GuardedApplication` (the program's application object: a failure that reaches the event loop is
# logged, told and the program goes on; a window destroyed while shown gets no focus-out of its boxes,
# `FocusTeardown`; a box the keyboard reaches shows its text selected, so what is typed replaces it, `TypeOver`);
# the key road (`KeyRoad`: every key the window system types reaches the control that has the
# keyboard, in the order typed, and lists, pickers and questions take the keys typed after they opened; a question's
# `QuestionGate` lets a key answer only after the keyboard's stillness) under
# `KeyedApplication`, the program's application object; `controls` (number, text, date, month boxes, the date box that also
# takes the time of day, the field check, the report windows' frame of print-width boxes shown with F5), `grid`
# (a `QTableView` over a `GridModel` with the flex-grid calls, its cell delegate and style proxy), `keyboard`
# (Enter as Tab, macros, and the keys every window answers alike: Enter, Esc with its one question, access keys,
# F10), `formstate` (with `TypedEdits`: whether the user typed into an entry, so Esc asks only then),
# `printframe`, `picklist` (with `PickCommands`: the menu commands that pick a record, then open its window),
# `dialogs` (with where a window of its own opens, and `ReauthDialog`, the password typed again before a tool
# unlocks), `richtext`, `icons` (the program's icon).
list(APPEND DRAV_UI_SOURCES
  src/ui/FocusTeardown.cpp
  src/ui/GuardedApplication.cpp
  src/ui/HospConnect.cpp
  src/ui/KeyRoad.cpp
  src/ui/QuestionGate.cpp
  src/ui/KeyedApplication.cpp
  src/ui/QtPrompt.cpp
  src/ui/TypeOver.cpp
)
drav_include_folders(ui)
