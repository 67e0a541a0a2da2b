# What the two Windows toolchain files share; each sets MINGW_TRIPLE, the
# processor and WINE_BITS (64 or 32, the Wine its tests run under) first. The
# win32 flavour of the compilers: Windows threads, and no winpthread DLL for a
# user's machine to lack.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the modules and their tests: the console host and the benchmarks are
# Linux programs.
set(BUILD_HOST OFF CACHE BOOL "Build the console host (needs ncursesw)")
set(BUILD_BENCH OFF CACHE BOOL "Build the benchmarks (needs Google Benchmark)")

# The tests run under Wine, in a Wine prefix of the build's own, so that no
# state is shared with the user's Wine or with another build; wine_run says how
# a 32-bit program runs on a kernel without 32-bit support.
find_program(WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WINE64)
  set(WINE_RUN ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine_run)
  cmake_path(NORMAL_PATH WINE_RUN)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_RUN} ${WINE_BITS} ${CMAKE_BINARY_DIR}/wineprefix)
endif()
