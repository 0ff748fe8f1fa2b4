# The column report request, its dispatch to the outputs and the text output's entry.
# The column report request (`ReportRequest`, totals `LabelColl`), `sendReport` and the entries of the outputs,
# the text output's entry.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/engine/ReportRequest.cpp
  src/reports/engine/TextReportEntry.cpp
)
