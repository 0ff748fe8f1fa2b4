# Bill records: item rows, grid columns and bill heads.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/records/GridBill.cpp
)
