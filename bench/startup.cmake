# Start-up time and peak memory of the window program against an empty window of its size.
# Both report their first frame through the probe in firstframe.cpp; the installed program has
# no such hook, the benchmark starts its own launcher of the same start path.
add_library(diodenmatrix_firstframe STATIC ${CMAKE_CURRENT_LIST_DIR}/firstframe.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/firstframe.h)
target_include_directories(diodenmatrix_firstframe PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(diodenmatrix_firstframe PUBLIC Qt6::Widgets)
add_executable(diodenmatrix-startup-probe ${CMAKE_CURRENT_LIST_DIR}/startup_probe.cpp)
target_link_libraries(diodenmatrix-startup-probe PRIVATE diodenmatrix_app diodenmatrix_firstframe)
add_executable(diodenmatrix-empty-window ${CMAKE_CURRENT_LIST_DIR}/empty_window.cpp)
target_link_libraries(diodenmatrix-empty-window PRIVATE diodenmatrix_firstframe)
add_executable(diodenmatrix-startup-bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
# The bench starts both programs from its own folder.
add_dependencies(diodenmatrix-startup-bench diodenmatrix-startup-probe diodenmatrix-empty-window)

# One round of each, offscreen: the launchers still reach their first frame and report it.
# No time is judged here; the figures come from running the bench itself.
add_test(NAME startup_bench_runs COMMAND diodenmatrix-startup-bench 1)
set_tests_properties(startup_bench_runs PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
