# The purchase bill's logic: its columns, settings and heads per code, the line arithmetic and totals, the
# item lines and the grid's checks; reading a saved bill back.
# Here and in src/purchase/forms: the purchase and purchase-return bill (`PurchaseBill`, a `BillGridEngine` with
# the purchase's columns per settings, line arithmetic, totals, discount head, sales tax, formulas and
# round-off, and its item lines with their stamping and deletion; `PurchaseSetup`: kinds, settings, columns,
# heads; the grid's checks in src/purchase/checks); the form `PurchaseBillForm` ("PURBILL") with its
# scheme and group-discount frames, its detail frames (party type and excise details, transport, excise duty,
# sales-tax category, last purchase rates), the bill-number lists, its opener and "&Purchase"; `SizedItemDialog`
# ("FRMNEWITEM"); OK and F11 (`PurchaseBillForm::confirmBill`: the final checks, the bill as a
# `PurchaseBillDraft`, the save), Add proposing the next number, and "Change Billno" (`NewBillNoDialog`, the
# named form "frmnewbillno"); loading a saved bill with its lock per bill, Edit, Delete and the existing-bill
# question of the number box (`PurchaseBillFormLoad`, reading through `PurchaseBillLoad`); the further commands
# (`PurchaseBillFormCommands`: pending order lines with Ctrl+F7, F5's series number, the counter dialog
# "FRMSETCOUNTER" (`CounterSeriesDialog`) and its number given back on leaving, Alt+F12's new number saved with
# the edit, Alt+F7's discount spread and Ctrl+F11's bill amounts (`PurchaseBillAdjust` in `src/purchase/bills`),
# the final amount, List, Print, Save & Print, marks, key help, history, bill-wise adjustment) and the challan
# list with its Refresh (`PurchaseBillFormChallans`).
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/bills/PurchaseSetup.cpp
  src/purchase/bills/PurchaseBill.cpp
  src/purchase/bills/PurchaseHeader.cpp
  src/purchase/bills/PurchaseBillAdjust.cpp
  src/purchase/bills/PurchaseBillLoad.cpp
)
