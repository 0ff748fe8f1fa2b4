# Three processes saving, editing, cancelling and deleting sale and purchase bills at once, then every
# figure checked against its rows.
add_executable(bench_bill_races ${CMAKE_CURRENT_LIST_DIR}/bench_bill_races.cpp)
target_link_libraries(bench_bill_races PRIVATE dravolin_logic)
