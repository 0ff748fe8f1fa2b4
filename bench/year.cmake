add_executable(bench_year ${CMAKE_CURRENT_LIST_DIR}/bench_year.cpp)
target_link_libraries(bench_year PRIVATE dravolin_logic benchmark::benchmark)
