# Toolchain file for the 64-bit Windows DLLs, cross-built with mingw-w64
# (Debian's g++-mingw-w64-x86-64-win32) and tested under wine64:
#   cmake -S . -B build/windows64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WINE_BITS 64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# GCC keeps the Windows stack 16-byte aligned, yet may spill a 32- or 64-byte
# vector register with an aligned move: the assembler makes every such move an
# unaligned one, so the vector paths cannot fault on a spill.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
