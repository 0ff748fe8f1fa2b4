# Challans: goods received against a supplier's challan ("PC"), saved, deleted and cancelled with their stock.
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/challans/Challan.cpp
)
