# Counters selling the same items at once, each in its own process, then the bill numbers, ledger balances
# and batch stock checked against their rows.
add_executable(bench_counters ${CMAKE_CURRENT_LIST_DIR}/bench_counters.cpp)
target_link_libraries(bench_counters PRIVATE dravolin_logic)
