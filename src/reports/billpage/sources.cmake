# Bills printed on a page layout (full page and A5): the builder and the openers.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/billpage/BillPagePrint.cpp
  src/reports/billpage/PageLayoutBillBuilder.cpp
  src/reports/billpage/PageLayoutBillColumns.cpp
  src/reports/billpage/PageLayoutBillSections.cpp
)
