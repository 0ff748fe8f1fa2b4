add_executable(bench_stockreps ${CMAKE_CURRENT_LIST_DIR}/bench_stockreps.cpp)
target_link_libraries(bench_stockreps PRIVATE dravolin_logic benchmark::benchmark)
