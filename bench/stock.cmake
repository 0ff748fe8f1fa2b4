add_executable(bench_stock stock_bench.cpp ${CMAKE_SOURCE_DIR}/tests/billing_stock/StockTables.cpp)
target_include_directories(bench_stock PRIVATE ${CMAKE_SOURCE_DIR}/tests/billing_stock)
target_link_libraries(bench_stock PRIVATE dravolin_logic benchmark::benchmark)
