# The main window (unit Matrix).
add_library(diodenmatrix_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/application.cpp
    ${CMAKE_CURRENT_LIST_DIR}/application.h
    ${CMAKE_CURRENT_LIST_DIR}/matrix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/matrix.h
    ${CMAKE_CURRENT_LIST_DIR}/matrix.ui
    ${CMAKE_CURRENT_LIST_DIR}/onepageprintdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/onepageprintdialog.h
    ${CMAKE_CURRENT_LIST_DIR}/socketpins.cpp
    ${CMAKE_CURRENT_LIST_DIR}/socketpins.h
    ${CMAKE_CURRENT_LIST_DIR}/wiringlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wiringlayer.h
)
# ui/matrix.h includes the form's generated ui_matrix.h: its users need that folder too.
target_include_directories(diodenmatrix_ui PUBLIC ${PROJECT_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/diodenmatrix_ui_autogen/include)
target_link_libraries(diodenmatrix_ui PUBLIC diodenmatrix_matrix diodenmatrix_widgets diodenmatrix_about
                                             diodenmatrix_socket Qt6::Widgets Qt6::PrintSupport)
# The window icon and the diode picture (:/icon.png, :/diode.png).
if(TARGET diodenmatrix_resources)
    target_link_libraries(diodenmatrix_ui PUBLIC diodenmatrix_resources)
endif()
