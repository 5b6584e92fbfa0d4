# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch folder> -DPROGRAM=<diodenmatrix>
#       [-DEMULATOR=<runs a program built for another CPU>] -P windowclass_test.cmake
# Installs the desktop entry, starts the window program on a virtual X server and reads the
# class of its window as a task bar does: it must be the entry's StartupWMClass, or the task
# bar shows the window without the entry's name and icon.
cmake_minimum_required(VERSION 3.25)
find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(XWININFO xwininfo REQUIRED)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component desktop
                        --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
file(GLOB entries ${PREFIX}/share/applications/*.desktop)
list(LENGTH entries count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one desktop entry, found: ${entries}")
endif()
file(STRINGS ${entries} wmClass REGEX "^StartupWMClass=")
string(REPLACE "StartupWMClass=" "" wmClass "${wmClass}")
if(wmClass STREQUAL "")
    message(FATAL_ERROR "${entries} names no StartupWMClass")
endif()

# Waits up to 20 s for the first window with a class, prints the window tree, ends the program.
# On the X server whatever platform the other tests run on (offscreen).
set(script [=[
QT_QPA_PLATFORM=xcb $3 "$1" & pid=$!
i=0
while [ $i -lt 200 ]; do
    tree=$("$2" -root -tree 2>/dev/null)
    if printf '%s\n' "$tree" | grep -q '": ("'; then break; fi
    sleep 0.1; i=$((i + 1))
done
printf '%s\n' "$tree"
kill $pid; wait $pid
exit 0
]=])
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
                        sh -c "${script}" windowclass ${PROGRAM} ${XWININFO} "${EMULATOR}"
                OUTPUT_VARIABLE tree ERROR_VARIABLE errors RESULT_VARIABLE result
                TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "xvfb-run failed (${result}):\n${errors}")
endif()
# Lines like: 0x200006 "QX4ZR Diodenmatrix für Boschgeräte mit PLL": ("diodenmatrix" "<class>")
string(REGEX MATCHALL ": \\(\"[^\"]*\" \"[^\"]*\"\\)" classes "${tree}")
if(NOT classes)
    message(FATAL_ERROR "no window with a class:\n${tree}\n${errors}")
endif()
foreach(found IN LISTS classes)
    string(REGEX REPLACE ": \\(\"[^\"]*\" \"([^\"]*)\"\\)" "\\1" class "${found}")
    if(NOT class STREQUAL wmClass)
        message(FATAL_ERROR "window class ${class}, but the desktop entry expects ${wmClass}")
    endif()
endforeach()
message(STATUS "window class ${wmClass}, as the desktop entry expects")
