# A sale's save on batches of a long history beside the raw rows' save: how long each holds its locks, at a
# shop's pace and flat out.
add_executable(bench_sale_stock ${CMAKE_CURRENT_LIST_DIR}/bench_sale_stock.cpp)
target_link_libraries(bench_sale_stock PRIVATE dravolin_logic)
