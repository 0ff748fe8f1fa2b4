# Form state kept in the database, keyboard macro look-ups and the report column builder (no widgets).
# Saved control values and grid widths, the report column builder, the one door through which areas below the
# reports send a column report to its outputs (`ColumnReportSender`, installed by the start routine) and the one
# for a report of text lines to the page window or the text printer (`LineReportSender`); the windows of a
# higher area that a lower one opens by form name (`NamedForms`: `openNamedForm`; the form door `showModal`
# hands any plain stand-in object to the opener installed for its name, and without one to the prompt service,
# which tests script). The prompt service itself (`core/Prompt.h`, below the database so that every layer can
# name its answers) is carried out here, above the connections and the named forms it stands on: a question
# asked during a save is refused, a plain message held until the last transaction ends (`Prompt.cpp`).
list(APPEND DRAV_LOGIC_SOURCES
  src/core/formstate/TagMemo.cpp
  src/core/formstate/KeyMacros.cpp
  src/core/formstate/ReportColumns.cpp
  src/core/formstate/ColumnReportSender.cpp
  src/core/formstate/LineReportSender.cpp
  src/core/formstate/NamedForms.cpp
  src/core/formstate/Prompt.cpp
)
