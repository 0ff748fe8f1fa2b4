# Item and item group rules of the masters: save, opening stock, rate history, barcodes, deletes; the
# openers of the item masters (`MasterOpenersItems`, declared in src/masters/master/MasterOpeners).
list(APPEND DRAV_LOGIC_SOURCES
  src/masters/items/ItemBarcode.cpp
  src/masters/items/ItemCodeChange.cpp
  src/masters/items/ItemDelete.cpp
  src/masters/items/ItemFieldHooks.cpp
  src/masters/items/ItemMast.cpp
  src/masters/items/ItemMastRules.cpp
  src/masters/items/ItemOpening.cpp
  src/masters/items/ItemSave.cpp
  src/masters/items/NewItem.cpp
  src/masters/items/MasterOpenersItems.cpp
)
