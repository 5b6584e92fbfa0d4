# The socket view's drawing and printing: the canvas interface, its painter implementation, the
# wiring routine and the print of the socket panel. Shared by the window and the export.
add_library(diodenmatrix_socket STATIC
    ${CMAKE_CURRENT_LIST_DIR}/canvas.h
    ${CMAKE_CURRENT_LIST_DIR}/diodedrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/diodedrawing.h
    ${CMAKE_CURRENT_LIST_DIR}/paintercanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paintercanvas.h
    ${CMAKE_CURRENT_LIST_DIR}/socketprint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/socketprint.h
)
target_include_directories(diodenmatrix_socket PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(diodenmatrix_socket PUBLIC diodenmatrix_matrix Qt6::Gui Qt6::Widgets
                                                 Qt6::PrintSupport)
