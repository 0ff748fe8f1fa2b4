# The PDF writer against Qt's own QPdfWriter on a 1,000-page text document (Qt Gui only for the comparison).
add_executable(bench_pdf ${CMAKE_CURRENT_LIST_DIR}/bench_pdf.cpp)
target_link_libraries(bench_pdf PRIVATE dravolin_logic benchmark::benchmark Qt6::Gui)
