# cmake -DSOURCE_DIR=<project> -P contact_test.cmake
# Runs the configure step's address check on each address below, each in a cmake of its own
# (a refused address ends that cmake with FATAL_ERROR), and fails on the first wrong verdict.
if(DEFINED ADDRESS)
    include(${SOURCE_DIR}/resources/contact.cmake)
    diodenmatrix_check_contact("${ADDRESS}")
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
foreach(verdict accepted refused)
    foreach(address IN LISTS ${verdict})
        execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} "-DADDRESS=${address}"
                                -P ${CMAKE_CURRENT_LIST_FILE}
                        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
        if(verdict STREQUAL "accepted" AND NOT result EQUAL 0)
            string(APPEND failures "refused but plain: '${address}': ${error}\n")
        elseif(verdict STREQUAL "refused" AND
               (result EQUAL 0 OR NOT error MATCHES "is not a plain e-mail address"))
            string(APPEND failures "accepted but not plain: '${address}'\n")
        endif()
    endforeach()
endforeach()
# A semicolon cannot travel in a CMake list; checked on its own.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}
                        "-DADDRESS=qx4zr@example.org\;other@example.org"
                        -P ${CMAKE_CURRENT_LIST_FILE}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    string(APPEND failures "accepted but not plain: an address list with ';'\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
