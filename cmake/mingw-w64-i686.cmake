# Toolchain file for 32-bit Windows DLLs, cross-built on Linux with mingw-w64
# (Debian's g++-mingw-w64-i686-win32); its programs run under 32-bit Wine,
# through qemu-i386 where the kernel runs no 32-bit program (applet-wine):
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=<this file> -DCMAKE_PREFIX_PATH=<the kit>
set(MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
