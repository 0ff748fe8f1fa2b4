# Here and in src/masters/items: the named hooks of the masters: value checks, look-ups, ledger and group rules
# (`LedgerRules`, in src/masters/master), hospital master hooks; item and item-group rules (opening stock,
# barcodes, rate history); the item master of the Masters menu (`itemMastScreenDef`, "ITEMMAST", every column of the item with its tax, GST rates and HSN
# code; Add proposes MRP including tax, batch-wise and the default tax %; the group and maker chosen from their
# lists also when left blank) and its save (its checks, the lowered-opening check per batch and the writes in
# one transaction with the item row locked, the date-wise tax rows of its grid "fgtax" with a blank to date kept
# as no date, "Item Saved"), its delete (the bill numbers that keep an item) and the code change over every
# item-code column of the schema registry with the batch stock (`changeItemCode`, managers); the quick item
# (`NewItem`: one item row, code trimmed and checked again at save, batch flag Y/N upper-cased).
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_SOURCE_DIR}/src/masters/checks/MasterHooks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/ValueChecks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/LookupHooks.cpp
  ${CMAKE_SOURCE_DIR}/src/masters/checks/HospitalMasterHooks.cpp
)
