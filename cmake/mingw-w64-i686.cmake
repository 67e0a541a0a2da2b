# Toolchain file for the 32-bit Windows DLLs, cross-built with mingw-w64
# (Debian's g++-mingw-w64-i686-win32):
#   cmake -S . -B build/windows32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# The tests run under 32-bit Wine: natively where the kernel runs 32-bit
# programs, otherwise through qemu-i386 (tests/windows/wine_run).
set(MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(WINE_BITS 32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
