# Sources of src/purchase: logic in DRAV_LOGIC_SOURCES, widgets (forms/) in DRAV_UI_SOURCES.
# Each sub-folder lists its own files in its sources.cmake.
foreach(sub ${DRAV_SUBFOLDERS_purchase})
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/purchase/${sub}/sources.cmake)
    include(${CMAKE_SOURCE_DIR}/src/purchase/${sub}/sources.cmake)
  endif()
endforeach()
