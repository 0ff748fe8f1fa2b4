# The pages of line reports, as the page window shows and prints them.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/viewers/PageModel.cpp
  src/reports/viewers/PageWindow.cpp
)
