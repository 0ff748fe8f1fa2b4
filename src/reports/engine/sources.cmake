# The column report request, its dispatch to the outputs and the text output's entry.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/engine/ReportRequest.cpp
  src/reports/engine/TextReportEntry.cpp
)
