# Single documents: vouchers, notes, receipts and money receipts through the line-report interface; the
# fields of fixed-width printed layouts.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/documents/ChequePrint.cpp
  src/reports/documents/DocumentOutput.cpp
  src/reports/documents/DocumentPrinters.cpp
  src/reports/documents/OrderPrint.cpp
  src/reports/documents/LabelPrint.cpp
  src/reports/documents/PaymentReceiptPage.cpp
  src/reports/documents/ReceiptLayoutPrint.cpp
  src/reports/documents/ReceiptSettings.cpp
  src/reports/documents/ReceiptPrints.cpp
  src/reports/documents/SpaceSet.cpp
  src/reports/documents/VoucherPrint.cpp
)
