# The lower layers keep to what they may use, so that a browser build or another front end can
# take them without the window:
#   matrix/, wiring/, lists/
#                     standard C++ only: no Qt library in what they link, and every header
#                     compiles alone with no Qt folder on the include path (target
#                     diodenmatrix_without_qt, built with everything else);
#   plan/             Qt Core and nothing else of Qt.

# Every library that target links, directly or through the project's own libraries (Qt's
# libraries are listed, not followed: Qt6::Core brings its own platform targets).
function(diodenmatrix_linked_libraries target out)
    set(seen "")
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(NOT current MATCHES "^diodenmatrix_")
            continue()
        endif()
        get_target_property(libs ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(lib IN LISTS libs interface)
            if(lib AND NOT lib MATCHES "-NOTFOUND$")
                list(APPEND todo ${lib})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM seen ${target})
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configure step when target links a Qt library other than the allowed ones.
function(diodenmatrix_allow_qt target)
    diodenmatrix_linked_libraries(${target} linked)
    foreach(lib IN LISTS linked)
        if(lib MATCHES "^Qt6?::" AND NOT lib IN_LIST ARGN)
            message(FATAL_ERROR "${target} links ${lib}, but may use only: ${ARGN}")
        endif()
    endforeach()
endfunction()

diodenmatrix_allow_qt(diodenmatrix_matrix)
diodenmatrix_allow_qt(diodenmatrix_wiring)
diodenmatrix_allow_qt(diodenmatrix_lists)
diodenmatrix_allow_qt(diodenmatrix_plan Qt6::Core)

# One translation unit per header of matrix/, wiring/ and lists/, which includes that header alone.
file(GLOB standard_headers RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/matrix/*.h ${PROJECT_SOURCE_DIR}/wiring/*.h
     ${PROJECT_SOURCE_DIR}/lists/*.h)
set(header_units "")
foreach(header IN LISTS standard_headers)
    string(MAKE_C_IDENTIFIER "${header}" unit)
    set(unit ${CMAKE_BINARY_DIR}/without_qt/${unit}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
    list(APPEND header_units ${unit})
endforeach()
add_library(diodenmatrix_without_qt OBJECT ${header_units})
target_link_libraries(diodenmatrix_without_qt PRIVATE diodenmatrix_wiring diodenmatrix_lists)
