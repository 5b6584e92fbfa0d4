# 32-bit ARM Linux with hardware floating point, ARMv7 and later (Debian armhf, Raspberry Pi OS
# 32-bit on a Raspberry Pi 2 and later).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(DIODENMATRIX_TRIPLET arm-linux-gnueabihf)
set(DIODENMATRIX_QEMU_CPU arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
