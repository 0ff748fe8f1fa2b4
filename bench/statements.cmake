add_executable(bench_statements ${CMAKE_CURRENT_LIST_DIR}/bench_statements.cpp)
target_link_libraries(bench_statements PRIVATE dravolin_logic benchmark::benchmark)
