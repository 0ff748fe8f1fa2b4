# The PDF writer (its fonts embedded as subsets of the installed faces, `TrueTypeFace`, found by `PdfFontFiles`:
# Liberation for the Windows families, DejaVu for what they lack, with a map back to the characters); the PDF
# column report (`PdfReportLayout` pages of rows, `PdfColumnReport` groups and totals, the engine's `pdf` entry
# writing Report.pdf for "Acrobat PDF" and "Mail").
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
