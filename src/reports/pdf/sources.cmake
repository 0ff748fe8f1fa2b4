list(APPEND DRAV_LOGIC_SOURCES
  src/reports/pdf/BmpReader.cpp
  src/reports/pdf/PagePdf.cpp
  src/reports/pdf/PdfEmbeddedFont.cpp
  src/reports/pdf/PdfColumnReport.cpp
  src/reports/pdf/PdfFontFiles.cpp
  src/reports/pdf/PdfFontMetrics.cpp
  src/reports/pdf/PdfFontTables.cpp
  src/reports/pdf/PdfFormat.cpp
  src/reports/pdf/PdfReportLayout.cpp
  src/reports/pdf/PdfWriter.cpp
  src/reports/pdf/PdfWriterFonts.cpp
  src/reports/pdf/PdfWriterGraphics.cpp
  src/reports/pdf/PdfWriterXObjects.cpp
  src/reports/pdf/PdfWriterText.cpp
  src/reports/pdf/TrueTypeFace.cpp
)
