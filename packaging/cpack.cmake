# The Debian package: `cpack -G DEB` in a build folder (./package.sh deb does it from a Release
# build) writes diodenmatrix_<version>_<arch>.deb with every installed file under /usr, <arch>
# being the CPU the programs are built for (amd64, or arm64 and armhf when cross-built).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME diodenmatrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR QX4ZR)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
configure_file(${PROJECT_SOURCE_DIR}/packaging/strip.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/strip.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/strip.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "diode matrix for the coding socket of Bosch PLL radios")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Radio amateurs who put commercial Bosch PLL radios (2 m and 70 cm sets,
KF81, KF83) on amateur-band channels set the channel with a 28-pin coding
socket. For one wanted frequency Diodenmatrix computes how each coding pin
is wired: left open, tied to pin 1, or connected through a diode to pin 2
or pin 3. The window shows the transmit and receive code words, draws the
socket with its wiring and prints it; diodenmatrix-cli computes the same on
the command line, reads a wired socket back, lists channels and exports
wiring plans as SVG, PDF or PNG. All texts the programs show are German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's name of the target's CPU; CPack on its own takes the build machine's, which is
# right only for a native build (of a CPU missing here).
set(debian_arches x86_64 amd64 aarch64 arm64 armv7l armhf i686 i386)
list(FIND debian_arches "${CMAKE_SYSTEM_PROCESSOR}" index)
if(index GREATER -1)
    math(EXPR index "${index} + 1")
    list(GET debian_arches ${index} CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "No Debian architecture known for the CPU ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "QX4ZR <${DIODENMATRIX_CONTACT}>")
# The library packages the programs link, as dpkg-shlibdeps finds them. The programs use Qt's
# public API only, so the package installs with any later Qt 6 of its Debian.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
