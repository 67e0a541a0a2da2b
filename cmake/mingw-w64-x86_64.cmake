# Toolchain file for 64-bit Windows DLLs, cross-built on Linux with mingw-w64
# (Debian's g++-mingw-w64-x86-64-win32); its programs run under wine64:
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=<this file> -DCMAKE_PREFIX_PATH=<the kit>
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
