# cmake -DREADELF=readelf -DFILE=<program> -DVERSION=<x.y.z.w> -P readelf_note.cmake
# Fails unless readelf shows the program's packaging metadata note with that version.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${READELF} -n ${FILE} OUTPUT_VARIABLE notes RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf -n ${FILE} failed: ${result}")
endif()
string(REGEX MATCH "FDO[ \t]+0x[0-9a-f]+[ \t]+FDO_PACKAGING_METADATA[^\n]*\n[ \t]*Packaging Metadata: ([^\n]*)"
       found "${notes}")
if(NOT found)
    message(FATAL_ERROR "${FILE}: no FDO packaging metadata note:\n${notes}")
endif()
if(NOT CMAKE_MATCH_1 MATCHES "\"version\":\"${VERSION}\"")
    message(FATAL_ERROR "${FILE}: note ${CMAKE_MATCH_1} does not carry version ${VERSION}")
endif()
message(STATUS "${FILE}: ${CMAKE_MATCH_1}")
