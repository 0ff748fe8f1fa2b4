# The outputs of column reports: the text renderer; the HTML, Excel and RTF files with their one table walk;
# the grid viewer's rows and totals; chart points; last voucher date, date range, table export and the
# custom header and footer lines.
# The column report's outputs: the text renderer (`renderTextReport`: titles, pitch, wrapped cells, group and
# sub-group headings and totals, the page index), one table walk (`writeReportTable`) into the HTML, Excel
# (.xlsx) and RTF writers (`ReportTableWriter`; every file private through `openReportFile`; a workbook's
# figures in the screens' grouping, `spreadsheetNumberFormat`), the places and day headings every output shares
# (`cellPlaces`, `groupHeadingText` in `ReportOutputCommon`), the export (`exportReport`, its windows installed
# through `setExportWindows`), the grid viewer's rows and totals (`buildGridReport`), chart bars and points, the
# last voucher date, the date range check, table export and the custom header and footer lines.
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
