# Challans: goods received against a supplier's challan ("PC"), saved, deleted and cancelled with their stock.
# Challans "PC" (`Challan`: save in one transaction with the number taken at save, edit refused when cancelled
# or taken over by a purchase bill, delete with the stock taken back, cancellation through the billing area's
# `cancelBill`; `releaseChallans` frees a deleted purchase bill's challans).
list(APPEND DRAV_LOGIC_SOURCES
  src/purchase/challans/Challan.cpp
)
