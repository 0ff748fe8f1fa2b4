# The windows of the report outputs: printer-ready dialog, draft preview, page window, paged report viewer
# with its style form and small dialogs.
# The printer-ready dialog, the draft preview, the page window (`PageWindowForm`, drawn by `PagePainter`) and
# the Qt printer; the paged viewer's window (`PagedReportForm`), its style form (`ReportStyleForm`), search and
# font dialogs (`ViewerDialogs`).
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/BillPageForm.cpp
  src/reports/forms/DraftPreviewForm.cpp
  src/reports/forms/DocumentForms.cpp
  src/reports/forms/BillCancelReportForm.cpp
  src/reports/forms/PagePainter.cpp
  src/reports/forms/PageWindowForm.cpp
  src/reports/forms/PagedReportForm.cpp
  src/reports/forms/PrinterReadyDialog.cpp
  src/reports/forms/QtPrinterBackend.cpp
  src/reports/forms/ReportStyleForm.cpp
  src/reports/forms/ViewerDialogs.cpp
)
# The windows of the column report's file, grid and chart outputs and the custom header and footer lines.
# The Export Report dialog and View Report, the grid viewer, the chart view with the report graph and the
# balance chart, the header and footer editor; `installReportOutputForms` puts the text, export and grid outputs
# into `sendReport`.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/ChartView.cpp
  src/reports/forms/ExportReportDialog.cpp
  src/reports/forms/GridReportViewer.cpp
  src/reports/forms/HeadFootForm.cpp
  src/reports/forms/ReportChartForms.cpp
  src/reports/forms/ReportOutputForms.cpp
)
# The sale, tax and purchase registers' window and its menu commands.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/RegisterForm.cpp
  src/reports/forms/RegisterFormOptions.cpp
  src/reports/forms/TxRegisterForm.cpp
  src/reports/forms/ScheduleH1Forms.cpp
  src/reports/forms/SaleAnalysisForms.cpp
  src/reports/forms/OlderRegisterForm.cpp
  src/reports/forms/LeaveCheck.cpp
  src/reports/forms/RegisterCommands.cpp
  src/reports/forms/ConfigRegisterForm.cpp
)
# The stock in hand report, the stock valuation with its options and the detailed stock of an item.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/StockDetailForm.cpp
  src/reports/forms/StockInHandForm.cpp
  src/reports/forms/StockValuationForms.cpp
)
# The purchase registers by date, party and item.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/PurchaseRegisterForm.cpp
)
# The panel wise bill register and the summarized patient register.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/PanelRegisterForms.cpp
  src/reports/forms/PanelCommands.cpp
)
# The bill layout screens: bill setup, bill items, the chemist shop's settings.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/BillPageSetForm.cpp
  src/reports/forms/BillItemsForm.cpp
  src/reports/forms/ChemistSettingsForm.cpp
  src/reports/forms/BillLayoutCommands.cpp
)
# The receipt page settings, the cheque layout, the rich-text box of the layout screens and the report
# designer's choice of master, the item labels.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/ChequeSettingForm.cpp
  src/reports/forms/LabelPrintForm.cpp
  src/reports/forms/MasterPrintForm.cpp
  src/reports/forms/ReceiptSettingsForm.cpp
  src/reports/forms/RichTextPanel.cpp
)
# The item and profit report windows.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/ItemReportForms.cpp
  src/reports/forms/ItemListForms.cpp
)
# The item ledger, the item summary with the stock register of its marked items, and their menu commands.
list(APPEND DRAV_UI_SOURCES
  src/reports/forms/StockLedgerForm.cpp
  src/reports/forms/ItemSummaryForm.cpp
  src/reports/forms/StockRegisterForm.cpp
  src/reports/forms/StockMovementForm.cpp
  src/reports/forms/OpeningStockForm.cpp
  src/reports/forms/StockListForms.cpp
  src/reports/forms/FastSlowForm.cpp
  src/reports/forms/GodownStockForm.cpp
)
