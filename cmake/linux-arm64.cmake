# 64-bit ARM Linux (Debian arm64, Raspberry Pi OS 64-bit, Raspberry Pi 3 and later).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DIODENMATRIX_TRIPLET aarch64-linux-gnu)
set(DIODENMATRIX_QEMU_CPU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
