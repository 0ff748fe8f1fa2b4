add_executable(bench_ui bench_ui.cpp)
target_link_libraries(bench_ui PRIVATE dravolin_ui benchmark::benchmark)
