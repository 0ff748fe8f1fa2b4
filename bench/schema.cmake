add_executable(bench_schema bench_schema.cpp)
target_link_libraries(bench_schema PRIVATE dravolin_logic benchmark::benchmark)
