# The registers: one register core (rows per bill, rate groups, run and grand totals, ledger break-up,
# the printed form) and the sale, tax and purchase registers on it.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RegisterCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleRegisterPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaxRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BillCancelReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseItemRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelRegisters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionRegister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxRegisterPlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxRegisterColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionRegisterPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScheduleH1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaleAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OlderRegisters.cpp
)
