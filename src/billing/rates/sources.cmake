# Bill rates: party and panel rates, dated item tax, small shared bill procedures.
# Party, area, category, policy and panel rates; dated item tax; small shared bill procedures.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/rates/ItemTax.cpp
  src/billing/rates/PartyRates.cpp
  src/billing/rates/SharedBillProcs.cpp
)
