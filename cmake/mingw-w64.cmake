# What the two Windows toolchain files share; each sets MINGW_TRIPLE and the
# processor first. They lie in the applet kit beside the CMake package and
# need nothing else of it. The win32 flavour of the compilers: Windows
# threads, and no winpthread DLL for a user's machine to lack.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${MINGW_TRIPLE}-objdump)

# GCC keeps the Windows stack 16-byte aligned, yet may spill a 32- or 64-byte
# vector register with an aligned move: the assembler makes every such move an
# unaligned one, so that vector code cannot fault on a spill.
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")

# Libraries and headers come from mingw-w64's root alone, never from Linux's;
# packages from there and from CMAKE_PREFIX_PATH as given, so that
# -DCMAKE_PREFIX_PATH=<the kit> finds the applet kit.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The build's programs run under Wine, in a Wine prefix of the build's own,
# through applet-wine, which lies beside this file.
find_program(WINE64 wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WINE64)
  if(MINGW_TRIPLE MATCHES "^i686")
    set(bits 32)
  else()
    set(bits 64)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/applet-wine ${bits} ${CMAKE_BINARY_DIR}/wineprefix)
  unset(bits)
endif()
