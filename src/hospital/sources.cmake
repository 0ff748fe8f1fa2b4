# Sources of src/hospital: logic in DRAV_LOGIC_SOURCES, widgets (forms/) in DRAV_UI_SOURCES.
# Each sub-folder lists its own files in its sources.cmake.
drav_include_folders(hospital)
