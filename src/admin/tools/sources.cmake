# Maintenance tools: passing bill cancellations on to the accounting product, the bill comparison.
list(APPEND DRAV_LOGIC_SOURCES
  src/admin/tools/BillComparison.cpp
  src/admin/tools/CancelStatusUpdate.cpp
  src/admin/tools/DatabaseTools.cpp
  src/admin/tools/ErrorReport.cpp
  src/admin/tools/RunCommand.cpp
  src/admin/tools/TableBrowser.cpp
)
