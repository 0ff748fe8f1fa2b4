# Single documents: vouchers, notes, receipts and money receipts through the line-report interface; the
# fields of fixed-width printed layouts (`SpaceSet`).
# Here and in src/reports/forms/DocumentForms: single documents through the line-report interface
# (`DocumentOutput`: the page layouts of table `pageset` read and saved, the output for preview or print, the
# template heads and feet, the amount as documents print it and their two refusals): vouchers and their "PP"
# dispatch (`VoucherPrint`), debit and credit notes, money receipts, the receipt styles of "syrcpt",
# balance-payment receipts ("MP"), payment receipts as text or as a page (`ReceiptPrints`,
# `PaymentReceiptPage`), cheques in the paying bank's `BankSetting` layout with the marks chosen per cheque
# (`ChequePrint`, edited in `ChequeSettingForm` "frmchqprint"), the free-text receipt "RCP" of the bill settings
# (`ReceiptLayoutPrint`), the payment receipt's page settings "REC" (`ReceiptSettings`, window
# `ReceiptSettingsForm` "frmreceiptsettings" from the Receipt window's "&Settings"); item labels on the sheets
# of `labelmast`/`minilabel` with Code 128 bar codes drawn by libzint (`LabelPrint`, window `LabelPrintForm`
# "newlprn", with `printLabels` and its dialog "frmlabelget" for a bill's hand-over); the "&Report Designer"
# choice of master (`MasterPrintForm`); `installDocumentPrinters` and `installDocumentForms` register them for
# the voucher forms' print calls (`accounts/vouchers/VoucherPrints`), with the print settings window
# `ReceiptSettingForm` ("frmreceiptsetting") and the cheque flow; tests in `tests/docprint`.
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
