# The socket view: the wiring's primitives recorded, the painter canvas's pixels and printing.
add_executable(diodedrawing_test ${CMAKE_CURRENT_LIST_DIR}/diodedrawing_test.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/recordingcanvas.h)
target_link_libraries(diodedrawing_test PRIVATE diodenmatrix_socket GTest::gtest_main)
add_test(NAME diodedrawing_test COMMAND diodedrawing_test)

add_executable(socketpaint_test ${CMAKE_CURRENT_LIST_DIR}/socketpaint_test.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/pdfprobe.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/pdfprobe.h)
set_target_properties(socketpaint_test PROPERTIES AUTOMOC ON)
target_link_libraries(socketpaint_test PRIVATE diodenmatrix_socket Qt6::Test)
add_test(NAME socketpaint_test COMMAND socketpaint_test)
set_tests_properties(socketpaint_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The socket view inside the main window (diodenmatrix_ui_test comes from tests/ui).
diodenmatrix_ui_test(socketview_test diodenmatrix_ui)
target_sources(socketview_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pdfprobe.cpp)
