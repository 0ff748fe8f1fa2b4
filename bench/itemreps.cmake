add_executable(bench_itemreps ${CMAKE_CURRENT_LIST_DIR}/bench_itemreps.cpp)
target_link_libraries(bench_itemreps PRIVATE dravolin_logic benchmark::benchmark)
