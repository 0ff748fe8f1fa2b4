# The outputs of column reports: the text renderer; the HTML, Excel and RTF files with their one table walk;
# the grid viewer's rows and totals; chart points; last voucher date, date range, table export and the
# custom header and footer lines.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/outputs/GridReport.cpp
  src/reports/outputs/HtmlReportWriter.cpp
  src/reports/outputs/ReportChart.cpp
  src/reports/outputs/ReportFileExport.cpp
  src/reports/outputs/ReportOutputCommon.cpp
  src/reports/outputs/ReportSupport.cpp
  src/reports/outputs/RtfReportWriter.cpp
  src/reports/outputs/TextReportRenderer.cpp
  src/reports/outputs/XlsxReportWriter.cpp
)
