# The windows of the report outputs: printer-ready dialog, draft preview, page window.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/DraftPreviewForm.cpp
  src/reports/forms/PagePainter.cpp
  src/reports/forms/PageWindowForm.cpp
  src/reports/forms/PrinterReadyDialog.cpp
)
