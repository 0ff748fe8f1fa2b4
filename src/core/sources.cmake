# Sources of src/core (logic only). Each sub-folder lists its own files in its sources.cmake.
# Errors (`AppError`, which records where it was raised), the prompt service's interface (its working is in
# formstate), run-wide state (`app()`), value readers and text helpers (`CodeText`: how a code is stored and
# compared; `SentenceText`: plain decimals and messages joined of sentences). util holds what includes nothing of core: `Result`, the user level
# (`UserLevel`: the stored role text mapped to a type in one place), each PC's settings cache with the secret
# settings' codes, and the writing of a file whole (`FileWriting`).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/AppError.cpp
  src/core/AppState.cpp
  src/core/CodeText.cpp
  src/core/OutcomePrompt.cpp
  src/core/SentenceText.cpp
  src/core/Utility.cpp
)
drav_include_folders(core)
