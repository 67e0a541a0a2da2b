# GoogleTest for the build at hand: the packaged library, or for the 32-bit
# and the Windows builds, for which no library is packaged, one built here from
# the sources in /usr/src/googletest, without GoogleMock; its targets carry the
# package's names.
if(NOT RUNNABLE_TESTS)
  return()
elseif(M32 OR WIN32)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Its sources are not ours: our warnings-as-errors do not apply to them.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  # The Windows compilers' C++ library lacks std::mutex, which GoogleTest's
  # headers use: a header of ours supplies it, in GoogleTest and in every test.
  if(WIN32)
    target_compile_options(gtest PUBLIC -include ${CMAKE_SOURCE_DIR}/tests/windows/std_threads.h)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
