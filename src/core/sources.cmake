# Sources of src/core (logic only). Each sub-folder lists its own files in its sources.cmake.
# Errors (`AppError`, which records where it was raised), the prompt service interface, run-wide state
# (`app()`), value readers and text helpers.
list(APPEND DRAV_LOGIC_SOURCES
  src/core/AppError.cpp
  src/core/AppState.cpp
  src/core/OutcomePrompt.cpp
  src/core/Utility.cpp
)
foreach(sub db schema settings format numbering formula links rtf formstate wiring startup rights picklist model)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/core/${sub}/sources.cmake)
    include(${CMAKE_SOURCE_DIR}/src/core/${sub}/sources.cmake)
  endif()
endforeach()
