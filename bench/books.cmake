add_executable(bench_books ${CMAKE_CURRENT_LIST_DIR}/bench_books.cpp)
target_link_libraries(bench_books PRIVATE dravolin_logic benchmark::benchmark)
