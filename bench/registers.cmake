add_executable(bench_registers ${CMAKE_CURRENT_LIST_DIR}/bench_registers.cpp)
target_link_libraries(bench_registers PRIVATE dravolin_logic benchmark::benchmark)
