# The text printer of line reports and the printers it reaches.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/printing/LineReportBase.cpp
  src/reports/printing/PrinterService.cpp
  src/reports/printing/TextLinePrinter.cpp
)
