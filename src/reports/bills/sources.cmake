# Bills printed as fixed-width text (layouts S, M, C, D) and the choice of the layout by its letter.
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
