add_executable(bench_accounts ${CMAKE_CURRENT_LIST_DIR}/bench_accounts.cpp)
target_link_libraries(bench_accounts PRIVATE dravolin_logic benchmark::benchmark)
