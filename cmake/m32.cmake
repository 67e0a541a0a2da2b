# Toolchain file for the 32-bit x86 build, where a word is four bytes and the
# host records have their exact sizes. Uses the system's multilib compiler:
#   cmake -S . -B build/m32 -DCMAKE_TOOLCHAIN_FILE=cmake/m32.cmake
# Only the modules, the platform layer and the unit tests are built: no 32-bit
# ncursesw or Google Benchmark is installed, and GoogleTest is built from its
# sources (see googletest.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# A kernel may be built without 32-bit emulation (ours are): the tests then run
# under QEMU's user-mode emulator, which runs 32-bit programs on any x86-64.
find_program(QEMU_I386 qemu-i386)
if(QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_I386})
endif()

set(M32 ON CACHE BOOL "32-bit x86 build (set by cmake/m32.cmake)")
set(BUILD_HOST OFF CACHE BOOL "Build the console host (needs ncursesw)")
set(BUILD_BENCH OFF CACHE BOOL "Build the benchmarks (needs Google Benchmark)")
