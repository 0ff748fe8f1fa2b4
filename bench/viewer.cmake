# The paged report viewer: a grouped report laid out into pages, beside reading its rows alone.
add_executable(bench_viewer ${CMAKE_CURRENT_LIST_DIR}/bench_viewer.cpp)
target_link_libraries(bench_viewer PRIVATE dravolin_logic)
