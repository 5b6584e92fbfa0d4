# Cross-building for Linux on another CPU with Debian's cross compilers and that CPU's
# libraries installed beside the build machine's through multiarch (dpkg --add-architecture),
# as in the chroot scripts/cross.sh makes: no sysroot, the target's libraries under
# /usr/lib/<triplet>, Qt's code generators (moc, uic, rcc) the build machine's own.
# Included by the toolchain files linux-<arch>.cmake, which set DIODENMATRIX_TRIPLET.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${DIODENMATRIX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${DIODENMATRIX_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${DIODENMATRIX_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${DIODENMATRIX_TRIPLET}-pkg-config)

# Qt's packages for the target name their tools by the build machine's paths.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${DIODENMATRIX_TRIPLET}/cmake)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The tests run under qemu-user (cmake/qemu-run.sh.in).
set(DIODENMATRIX_QEMU qemu-${DIODENMATRIX_QEMU_CPU}-static)
