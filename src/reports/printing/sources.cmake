# The text printer of line reports and the printers it reaches.
# The line-report interface (`LineReport`, its shared part `LineReportBase`), the text printer
# `TextLinePrinter`, the printers of the machine and the report windows logic asks through (`PrinterService`),
# report file checks, the margins a printed sheet keeps (`leastMargins`); the pages of line reports
# (`PageModel`: lines cut into pieces at the printer's pitch, narrowed to the printable width where they would
# run past it, the plain text for draft printing; for column reports placed labels, rules and boxes) that the
# printers and viewers fill and read.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/printing/LineReportBase.cpp
  src/reports/printing/PageModel.cpp
  src/reports/printing/PrinterService.cpp
  src/reports/printing/TextLinePrinter.cpp
)
