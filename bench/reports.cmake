# The text printer of line reports: a long report laid out into pages and rendered to bytes.
add_executable(bench_reports ${CMAKE_CURRENT_LIST_DIR}/bench_reports.cpp)
target_link_libraries(bench_reports PRIVATE dravolin_logic)
