# The sale bill whole: draft, columns, checks, numbers and commands, load, the save's plan and transaction, voucher.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/salebill/ItemChecks.cpp
  src/billing/salebill/SaleHeadChecks.cpp
  src/billing/salebill/SaleBillCommands.cpp
  src/billing/salebill/SaleBillModel.cpp
  src/billing/salebill/SaleBillLoad.cpp
  src/billing/salebill/BillVoucherBuilder.cpp
  src/billing/salebill/BillReceipts.cpp
  src/billing/salebill/SaleSavePlan.cpp
  src/billing/salebill/BillSaveTransaction.cpp
  src/billing/salebill/SaleBillDraft.cpp
  src/billing/salebill/SaleBillChecks.cpp
  src/billing/salebill/SaleBillCheckPlan.cpp
  src/billing/salebill/ReturnLimits.cpp
)
