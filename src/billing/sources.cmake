# Sources of src/billing: logic in DRAV_LOGIC_SOURCES, widgets (forms/) in DRAV_UI_SOURCES.
# Each sub-folder lists its own files in its sources.cmake.
foreach(sub ${DRAV_SUBFOLDERS_billing})
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/billing/${sub}/sources.cmake)
    include(${CMAKE_SOURCE_DIR}/src/billing/${sub}/sources.cmake)
  endif()
endforeach()
