add_executable(bench_billtext ${CMAKE_CURRENT_LIST_DIR}/bench_billtext.cpp)
target_link_libraries(bench_billtext PRIVATE dravolin_logic benchmark::benchmark)
