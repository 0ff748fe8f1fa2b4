# A sale saved while another PC's unlocked Run Command changes rows and runs long: the sale's wait.
add_executable(bench_typed_write bench_typed_write.cpp TypedChange.cpp)
target_link_libraries(bench_typed_write PRIVATE dravolin_logic benchmark::benchmark)
