list(APPEND DRAV_LOGIC_SOURCES
  src/reports/pdf/BmpReader.cpp
  src/reports/pdf/PdfFontMetrics.cpp
  src/reports/pdf/PdfFontTables.cpp
  src/reports/pdf/PdfFormat.cpp
  src/reports/pdf/clsPDFCreator.cpp
  src/reports/pdf/clsPDFCreatorGraphics.cpp
  src/reports/pdf/clsPDFCreatorXObjects.cpp
  src/reports/pdf/clsPDFCreatorText.cpp
)
