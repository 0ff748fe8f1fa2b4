# Saving a purchase or purchase-return bill: its row, items with stock, heads and vouchers in one transaction.
# Saving a purchase or purchase return (`savePurchaseBill`, following the course `planPurchaseSave` decides
# before anything is written, `PurchaseSavePlan`: how the number is settled, drawn from "PUR"/"PRR", proposed,
# typed, kept or renamed; one transaction with the number re-checked inside, a typed number already taken refused
# before anything is written for the form to ask again through "frmnewbillno", the bill row with its purchase
# fields, challan links through `OURBILLNO`, item rows with stock, heads with the fixed excise and tax heads,
# vouchers) and its vouchers (`PurchaseVoucher`: whole-bill or per item account with heads, sales tax, excise and
# cess, the cash payment voucher kept in `vcodecash`); a head's ledger kept in the bill-head master for the
# user with its right (`PurchaseHeadLedger`); a saved bill's new number taken inside the save
# (`renameFrom`); F5's series number and the counter number given back (`PurchaseNumbers`); deleting a bill with
# its history, cash voucher and challan release in one transaction (`deletePurchaseBill`); the batch-stock checks
# of an edited purchase, a return and a cancellation and the cancellation itself through `cancelBill` with the
# challan release (`PurchaseStockChecks`); tests in `tests/purchasesave`, benchmark `bench/bench_purchase_save`.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/save/PurchaseBillSave.cpp
  src/purchase/save/PurchaseSavePlan.cpp
  src/purchase/save/PurchaseStockChecks.cpp
  src/purchase/save/PurchaseVoucher.cpp
  src/purchase/save/PurchaseNumbers.cpp
  src/purchase/save/PurchaseHeadLedger.cpp
)
