# cmake -DGENERATOR=<makepictures> -DRESOURCES=<resources> -DSCRATCH=<folder> -P pictures_test.cmake
# The committed pictures are the ones the generator draws: after a change to the drawing,
# `cmake --build <build> --target pictures` writes them anew.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
file(GLOB_RECURSE drawn RELATIVE ${SCRATCH} ${SCRATCH}/*)
list(LENGTH drawn count)
if(count LESS 12)
    message(FATAL_ERROR "the generator drew only: ${drawn}")
endif()
foreach(picture IN LISTS drawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${picture}
                            ${RESOURCES}/${picture} RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "resources/${picture} is not what the generator draws: "
                            "cmake --build <build> --target pictures")
    endif()
endforeach()
