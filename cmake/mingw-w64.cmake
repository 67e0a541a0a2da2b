# What the two Windows toolchain files share; each sets MINGW_TRIPLE and the
# processor first. The win32 flavour of the compilers: Windows threads, and no
# winpthread DLL for a user's machine to lack.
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
