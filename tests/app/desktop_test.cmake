# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch folder> -P desktop_test.cmake
# Installs the desktop component into PREFIX and checks what lands there with the
# freedesktop.org validators.
cmake_minimum_required(VERSION 3.25)
set(id org.example.qx4zr.diodenmatrix)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component desktop
                        --prefix ${PREFIX}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(desktop ${PREFIX}/share/applications/${id}.desktop)
set(icon ${PREFIX}/share/icons/hicolor/32x32/apps/${id}.png)
set(metainfo ${PREFIX}/share/metainfo/${id}.metainfo.xml)
foreach(file ${desktop} ${icon} ${metainfo})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects ${desktop}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects ${metainfo}")
endif()

# The menu entry names the installed icon and the German title.
file(READ ${desktop} entry)
if(NOT entry MATCHES "\nName=Bosch Diodenmatrix berechnen\n" OR NOT entry MATCHES "\nIcon=${id}\n")
    message(FATAL_ERROR "${desktop}: name or icon wrong:\n${entry}")
endif()
