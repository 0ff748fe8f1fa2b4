# Form state kept in the database, keyboard macro look-ups and the report column builder (no widgets).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/formstate/TagMemo.cpp
  src/core/formstate/KeyMacros.cpp
  src/core/formstate/ReportColumns.cpp
  src/core/formstate/ColumnReportSender.cpp
  src/core/formstate/LineReportSender.cpp
  src/core/formstate/NamedForms.cpp
)
