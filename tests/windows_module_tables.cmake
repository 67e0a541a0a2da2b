# Checks the three Windows DLLs as a user's machine would meet them
# (windows/module_tables.cmake).
#   cmake -DOBJDUMP=... -DLAUNCHER=... -DTEST=... -DTUMBLER=... -P windows_module_tables.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/windows/module_tables.cmake)

check(${LAUNCHER} EXPORTS GetPluginInfo OpenFilePlugin OpenPlugin SetStartupInfo
      ALLOWED KERNEL32.DLL MSVCRT.DLL)
check(${TUMBLER} EXPORTS FarMain ALLOWED KERNEL32.DLL USER32.DLL ADVAPI32.DLL MSVCRT.DLL)
check(${TEST} EXPORTS FarMain ALLOWED)

if(failures)
  message(FATAL_ERROR "the DLLs are not as a user's machine needs them:${failures}")
endif()
