add_executable(bench_stock stock_bench.cpp)
target_link_libraries(bench_stock PRIVATE dravolin_logic benchmark::benchmark)
