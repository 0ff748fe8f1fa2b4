# The pages of line reports, as the page window shows and prints them; the paged viewer of column reports.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/viewers/PageModel.cpp
  src/reports/viewers/PageReport.cpp
  src/reports/viewers/PageWindow.cpp
  src/reports/viewers/PagedReport.cpp
  src/reports/viewers/PagedReportViewer.cpp
  src/reports/viewers/ReportStyle.cpp
  src/reports/viewers/TextBoxPage.cpp
  src/reports/viewers/ViewerPrinter.cpp
)
