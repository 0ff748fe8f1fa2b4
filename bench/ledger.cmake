add_executable(bench_ledger ${CMAKE_CURRENT_LIST_DIR}/bench_ledger.cpp)
target_link_libraries(bench_ledger PRIVATE dravolin_logic benchmark::benchmark)
