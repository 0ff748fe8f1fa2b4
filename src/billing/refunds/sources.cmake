# Refunds against sale bills: the lines, limits, save, voucher and cancellation; the lists a refund window reads.
# Refunds against sale bills, the indoor patient's and the counter sale's (`RefundEngine`, tc "ST", bill kind
# "R" or blank): a sale bill loaded as refund lines with what is open per item batch, the limits (typed quantity
# against the billed, the save against what is open per sale bill, item and batch, summed over the lines),
# numbers (series or the "SRC"/"SRR" counters, confirmed in the save), the save in one transaction (bill row,
# item rows with stock, heads "RO"/"STAX"/"aform", the voucher through "DISCode" and "RO", the hospital credit
# note or negative entry in the linked pair; when Zu's commit fails after ours the refund stays saved without
# its Zu number and the window offers to send its part again, `resendRefundToHospital`, as the sale does through
# `billing/savedbills/HospitalBehind`), loading a saved refund (`RefundLoad`; the window's lists and Back/Next in
# `RefundLists`) and its cancellation through `cancelBill`; the administrator's deletion of a saved sale or
# purchase bill (`deleteSavedBill`: manager, editing allowed, not cancelled or linked, all read again at Delete,
# then `deleteBill` in one transaction; a purchase bill's challans freed in it through the release
# `setPurchaseBillRelease`, which StartRoutine sets to `releaseChallans`), its window `forms/DeleteBillForm`
# ("Delete Bills", managers, either database kind); the window `forms/RefundForm` (one class for "IPD Sale
# Re&fund", "Cash Sale Refund" and "Credit Sale && Refund", bound by `installRefundForms`: browse, Add on a sale
# bill and F8 for more through "Against Bill" (`forms/RefundAgainstBillDialog`, "frmAgnsBill"), the quantity
# keyed in the grid's `CellEditor`, OK and Save & Print, Edit, Delete, Bill Cancel, List, the sale-bill and
# sale-account pick lists, Preview and Print, F7 narration, F9/F12 tabs, the tax-category pick list with the tax
# percentage, a tax amount that may be typed over and the "Against Form" list, Alt+F5 credit-card ledger
# (`creditCardLedger`), the grid layout buttons, rights by the refund's kind); tests in `tests/refunds` (the
# window keyed offscreen in `test_refunds_form`).
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/refunds/RefundEngine.cpp
  src/billing/refunds/RefundLists.cpp
  src/billing/refunds/RefundLoad.cpp
)
