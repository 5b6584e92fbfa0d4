# cmake -DSOURCE_DIR=<project> -P contact_test.cmake
# Runs the configure step's address check on each address below, each in a cmake of its own
# (a refused address ends that cmake with FATAL_ERROR), and fails on any wrong verdict.
#
# cmake -DSOURCE_DIR=<project> -DCONFIGURE_DIR=<scratch> [-DTOOLCHAIN=<file>] -P contact_test.cmake
# Configures the whole project with a refused address: the configure step must stop.
cmake_minimum_required(VERSION 3.25)
if(DEFINED ENV{DIODENMATRIX_TEST_ADDRESS})
    # The address travels in the environment: -D would trim blanks and line breaks at its end.
    include(${SOURCE_DIR}/resources/contact.cmake)
    diodenmatrix_check_contact("$ENV{DIODENMATRIX_TEST_ADDRESS}")
    return()
endif()

if(DEFINED CONFIGURE_DIR)
    file(REMOVE_RECURSE ${CONFIGURE_DIR})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${CONFIGURE_DIR}
                            "-DDIODENMATRIX_CONTACT=qx4zr@example.org?cc=other@example.org"
                            "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    file(REMOVE_RECURSE ${CONFIGURE_DIR})
    string(REGEX REPLACE "[ \t\n]+" " " error "${error}") # messages come wrapped
    if(result EQUAL 0 OR NOT error MATCHES "is not a plain e-mail address")
        message(FATAL_ERROR "the configure step took an address with a query: ${error}")
    endif()
    return()
endif()

set(accepted
    "qx4zr@example.org"
    "dl-qx4zr.funk_2m+info@mail.example-domain.de"
    "a@b.co")
set(refused
    ""
    "qx4zr"
    "qx4zr@"
    "@example.org"
    "qx4zr@example"
    "qx4zr@@example.org"
    "qx4zr@example..org"
    "qx4zr@-example.org"
    "qx4zr@example-.org"
    ".qx4zr@example.org"
    "qx4zr.@example.org"
    "qx4zr@example.org?cc=other@example.org"
    "qx4zr@example.org&body=text"
    "qx4zr%40example.org@example.org"
    "subject=x@example.org"
    "qx4zr @example.org"
    "qx4zr@example.org "
    "qx4zr@example.org\nBcc: other@example.org"
    "qx4zr@example.org\r"
    "qx4zr@example.org,other@example.org"
    "\"qx4zr\"@example.org"
    "qx4zr'@example.org"
    "<qx4zr@example.org>"
    "qx4zr@example.org#x"
    "qx4zr@exämple.org")

set(failures "")
function(check address verdict)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "DIODENMATRIX_TEST_ADDRESS=${address}"
                            ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}
                            -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    string(REGEX REPLACE "[ \t\n]+" " " error "${error}") # messages come wrapped
    if(verdict STREQUAL "accepted" AND NOT result EQUAL 0)
        string(APPEND failures "refused but plain: '${address}': ${error}\n")
    elseif(verdict STREQUAL "refused" AND
           (result EQUAL 0 OR NOT error MATCHES "is not a plain e-mail address"))
        string(APPEND failures "accepted but not plain: '${address}'\n")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
foreach(verdict accepted refused)
    foreach(address IN LISTS ${verdict})
        check("${address}" ${verdict})
    endforeach()
endforeach()
# A semicolon cannot travel in a CMake list; checked on its own.
check("qx4zr@example.org;other@example.org" refused)
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
