# cmake -DWINDRES=<windres> -DPROGRAM=<exe> -DVERSION=<x.y.z.w> -DYEAR=<year> -P winresources_test.cmake
# The Windows resources of a program as windres reads them back from the .exe: the icon in five
# sizes, file and product version from the one version, German strings in Unicode.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc OUTPUT_VARIABLE rc RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${WINDRES} -i ${PROGRAM} failed: ${result}")
endif()
get_filename_component(name ${PROGRAM} NAME)
string(REPLACE "." ", " numbers "${VERSION}")
foreach(expected
        "Has 5 elements"
        "FILEVERSION ${numbers}\n"
        "PRODUCTVERSION ${numbers}\n"
        "BLOCK \"040704B0\""
        "VALUE \"Translation\", 0x407, 1200"
        "VALUE \"FileVersion\", \"${VERSION}\""
        "VALUE \"ProductVersion\", \"${VERSION}\""
        "VALUE \"LegalCopyright\", L\"\\251 ${YEAR} QX4ZR\""
        "VALUE \"OriginalFilename\", \"${name}\""
        "RT_MANIFEST")
    string(FIND "${rc}" "${expected}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${name}: no ${expected} in its resources:\n${rc}")
    endif()
endforeach()
