# A busy day's sales past their 999th bill: the 1st, 1,000th and Nth save and the next day's first, each
# beside the plain writes of the same rows.
add_executable(bench_day_codes ${CMAKE_CURRENT_LIST_DIR}/bench_day_codes.cpp)
target_link_libraries(bench_day_codes PRIVATE dravolin_logic)
