add_executable(bench_keying bench_keying.cpp)
target_link_libraries(bench_keying PRIVATE dravolin_logic benchmark::benchmark)
