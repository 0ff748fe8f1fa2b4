# The item and profit reports: expired batches, a party's medicines, the profit of a period, the item
# master and group-wise lists, the profit margin set for many items and the vendors' telephone list.
list(APPEND DRAV_LOGIC_SOURCES
  src/reports/items/ExpiredItems.cpp
  src/reports/items/ItemDetails.cpp
  src/reports/items/ItemProfit.cpp
  src/reports/items/ItemLists.cpp
)
