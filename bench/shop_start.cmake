add_executable(bench_shop_start ${CMAKE_CURRENT_LIST_DIR}/bench_shop_start.cpp)
target_link_libraries(bench_shop_start PRIVATE dravolin_ui benchmark::benchmark)
