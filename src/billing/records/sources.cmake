# Bill records: item rows, grid columns, bill heads and print fields.
# Grid columns, bill heads, print fields.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/records/BillGridColumn.cpp
  src/billing/records/SpaceSet.cpp
)
