# Bills printed as fixed-width text (layouts S, M, C, D) and the choice of the layout by its letter.
# Here and in src/reports/forms/BillPageSetForm, BillItemsForm, BillLayoutCommands: bills printed as fixed-width
# text: the dispatch of `printBill` by the layout letter of the settings (`BillPrintDispatch`; the page-layout
# bills "A"/"W" through `setPageBillOpener`), layouts S (M), C and D laid out in memory as typed line parts
# (data literal and cleaned, layout templates evaluated) and paged like the line printer (`BillTextPager`,
# `TextBillLayouts`), then handed to the report window or the text printer; the page layouts and their columns,
# the heads in use per code and the chemist shop settings (`BillLayoutStore`: every `pageset` column, values
# checked against their columns at save) with their windows "billpageset" (tabs, rich page-bill heads through
# `RichTextPanel`, column captions in the grid, a warning when the columns squeeze the page bill's description:
# `narrowDescriptions` in `billpage`), "bitems", "frmSettings".
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/bills/BillPrintDispatch.cpp
  src/reports/bills/BillTextPager.cpp
  src/reports/bills/TextBillLayouts.cpp
  src/reports/bills/TextBillParts.cpp
  src/reports/bills/TextBillPlans.cpp
  src/reports/bills/TextBillLayoutS.cpp
  src/reports/bills/TextBillLayoutC.cpp
  src/reports/bills/TextBillLayoutD.cpp
  src/reports/bills/BillLayoutStore.cpp
)
