# Toolchain file for the 32-bit Windows DLLs, cross-built with mingw-w64
# (Debian's g++-mingw-w64-i686-win32):
#   cmake -S . -B build/windows32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# This kernel runs no 32-bit programs, under Wine or not: the build makes the
# DLLs and checks their tables; its unit tests are not built.
set(MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
