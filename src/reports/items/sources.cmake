# The item and profit reports: expired batches, a party's medicines, the profit of a period, the item
# master and group-wise lists, the profit margin set for many items and the vendors' telephone list.
# Here and in src/reports/forms/ItemReportForms: the item and profit reports as typed rows with their printed
# column reports: expired batches in stock by vendor or group with totals (`ExpiredItems`: purchase MRP or
# master rate, two-vendor batches; its batch query, by the one stock rule, is also the start page's expiry
# summary `loadExpirySummary`), a party's medicines in detail, per item and rate or per bill and code
# (`ItemDetails`: the "Item Details" right at Show, the bill preview after the right for the bill's code), the
# profit of a half-open period per item or bill (`ItemProfit`: average purchase rate per batch or the master's,
# the marks and totals), the profit margin of many items in one transaction (`setProfitMargin`), the vendor
# telephone list, the item master report in seven orders and the group-wise item list with category rates
# (`ItemLists`); the windows "Expired Items Report", "Item Details", "Item Wise Profit Report" (with "&Range",
# "Refresh" and "&Cancel"), "Set Profit Margin", "Vendor Telephone Directory", "Item Master Report" and
# "Group-wise item list " (`registerItemReportCommands`), which keep their controls' values in TAGMEMO between
# openings; tests in `tests/itemreps`, benchmark `bench/bench_itemreps`.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/items/ExpiredItems.cpp
  src/reports/items/ItemDetails.cpp
  src/reports/items/ItemProfit.cpp
  src/reports/items/ItemLists.cpp
)
