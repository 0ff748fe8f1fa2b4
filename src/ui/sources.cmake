# Sources of src/ui: everything here is widgets. Each sub-folder lists its own files in its sources.cmake.
list(APPEND DRAV_UI_SOURCES
  src/ui/GuardedApplication.cpp
  src/ui/HospConnect.cpp
  src/ui/QtPrompt.cpp
)
foreach(sub controls grid formstate keyboard picklist dialogs richtext printframe icons)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/ui/${sub}/sources.cmake)
    include(${CMAKE_SOURCE_DIR}/src/ui/${sub}/sources.cmake)
  endif()
endforeach()
