# Counter patients of the pharmacy: their search, records, previous balance and receipts.
list(APPEND DRAV_LOGIC_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CounterPatients.cpp
)
