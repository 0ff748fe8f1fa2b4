# The pages of line reports, as the page window shows and prints them; the paged viewer of column reports.
# `PageWindow`, the line-report interface drawn as the pages of `PageModel` (src/reports/printing); the paged
# viewer of column reports (`PagedReport` lays out one page at a time from one cursor, `PagedReportViewer` the
# chain, print all, search, fonts, width factor and closing; `showTestReport`, the viewer entry of
# `sendReport`), the report style of table `testfrm` (`ReportStyle`) and the printer the viewer measures and
# prints with (`ViewerPrinter`, orientation and paper size set per job and put back).
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/viewers/PageReport.cpp
  src/reports/viewers/PageWindow.cpp
  src/reports/viewers/PagedReport.cpp
  src/reports/viewers/PagedReportViewer.cpp
  src/reports/viewers/ReportStyle.cpp
  src/reports/viewers/TextBoxPage.cpp
  src/reports/viewers/ViewerPrinter.cpp
)
