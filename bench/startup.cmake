# Start-up time and peak memory of the window program against an empty window of its size.
add_executable(diodenmatrix-empty-window ${CMAKE_CURRENT_LIST_DIR}/empty_window.cpp)
target_link_libraries(diodenmatrix-empty-window PRIVATE diodenmatrix_firstframe)
add_executable(diodenmatrix-startup-bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(diodenmatrix-startup-bench PRIVATE diodenmatrix_firstframe)
# The bench starts both programs from its own folder.
add_dependencies(diodenmatrix-startup-bench diodenmatrix diodenmatrix-empty-window)
