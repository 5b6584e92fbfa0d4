# The author's address in the mail link; a placeholder in a reserved example domain until the
# build sets the real one: cmake -DDIODENMATRIX_CONTACT=name@domain ...
set(DIODENMATRIX_CONTACT "qx4zr@example.org" CACHE STRING
    "Mail address that the About dialog's envelope writes to")
include(${PROJECT_SOURCE_DIR}/resources/contact.cmake)
diodenmatrix_check_contact("${DIODENMATRIX_CONTACT}")

# The About dialog, unit About1.
add_library(diodenmatrix_about STATIC
    about1.ui about1.h about1.cpp
)
target_include_directories(diodenmatrix_about PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(diodenmatrix_about
    PUBLIC Qt6::Widgets diodenmatrix_widgets diodenmatrix_resources
    PRIVATE diodenmatrix_version)
target_compile_definitions(diodenmatrix_about PRIVATE DIODENMATRIX_CONTACT="${DIODENMATRIX_CONTACT}")
