add_executable(bench_shared bench_shared.cpp)
target_link_libraries(bench_shared PRIVATE dravolin_logic benchmark::benchmark)
