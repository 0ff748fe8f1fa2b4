add_executable(bench_startup bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE dravolin_ui benchmark::benchmark)
