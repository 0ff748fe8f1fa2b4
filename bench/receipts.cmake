add_executable(bench_receipts ${CMAKE_CURRENT_LIST_DIR}/bench_receipts.cpp)
target_link_libraries(bench_receipts PRIVATE dravolin_logic benchmark::benchmark)
