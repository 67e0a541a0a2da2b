# The applet kit: what a module needs to be run by the launcher plug-in, on
# Linux (the installed tree) and on Windows (the kit that make kit makes), with
# any compiler CMake drives there: GCC, clang, mingw-w64, Microsoft's cl and
# clang-cl.
#
#   find_package(AppletLauncher REQUIRED)
#   add_applet(hello hello.c)
#   enable_testing()
#   add_applet_test(hello hello CASES hello.cases)
#
# Beside this file: the toolchain files mingw-w64-x86_64.cmake and
# mingw-w64-i686.cmake, which cross-build an applet for Windows on Linux, and
# applet-wine, which runs that build's tests under Wine.
#
# add_applet(NAME SOURCES...) makes NAME.so on Linux and NAME.dll on Windows,
# without the lib prefix (the file name is what a user types after "run"),
# exporting FarMain and nothing else:
# - every C and C++ source of it sees applet.h's declaration of FarMain first,
#   so that a FarMain of another type or calling convention fails to compile
#   (the compiler's note quotes the declaration, which says what to write),
#   and FarMain is exported even from a source that forgot the include;
# - on Linux the kit's version script (lib/applet.map) keeps every symbol
#   but FarMain inside the module;
# - after the link, check_applet_exports.cmake reads the module's export
#   table: a module that does not export FarMain, or exports anything else,
#   is removed and the build fails, with what it exports and what to change;
# - on Windows FarMain is exported undecorated (FarMain, not _FarMain@16, on
#   32-bit x86 where it is __stdcall): by applet.h's mark and --kill-at with
#   mingw-w64, by the kit's module-definition file (lib/applet.def) with the
#   compilers of Microsoft's ABI (cl, clang-cl, clang for an MSVC target). The
#   compiler's runtime is linked into the DLL, so that the user's machine
#   needs nothing but Windows: mingw-w64 links libgcc, libstdc++ and
#   winpthread statically; the compilers of Microsoft's ABI the static C
#   runtime (/MT).
# AppletLauncher::applet is the declarations (applet.h, host.h), with every
# other symbol hidden on Linux.
get_filename_component(_applet_launcher_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(AppletLauncher_INCLUDE_DIR "${_applet_launcher_prefix}/include/applet_launcher")
set(AppletLauncher_DEF_FILE "${_applet_launcher_prefix}/lib/applet.def")
set(AppletLauncher_VERSION_SCRIPT "${_applet_launcher_prefix}/lib/applet.map")
set(AppletLauncher_EXPORTS_CHECK "${CMAKE_CURRENT_LIST_DIR}/check_applet_exports.cmake")

# MSVC_RUNTIME_LIBRARY, by which the static C runtime is chosen for every
# compiler of Microsoft's ABI, is ignored under the policies of CMake before 3.15.
if(WIN32 AND NOT MINGW)
  cmake_policy(GET CMP0091 _applet_launcher_runtime_policy)
  if(NOT _applet_launcher_runtime_policy STREQUAL "NEW")
    message(FATAL_ERROR "AppletLauncher links an applet with the static C runtime, which CMake does only "
                        "under its policies of 3.15 or later: begin the project with "
                        "cmake_minimum_required(VERSION 3.15) or a later version")
  endif()
  unset(_applet_launcher_runtime_policy)
endif()

if(NOT TARGET AppletLauncher::applet)
  add_library(AppletLauncher::applet INTERFACE IMPORTED)
  set_target_properties(AppletLauncher::applet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${AppletLauncher_INCLUDE_DIR}")
  if(NOT WIN32)
    set_target_properties(AppletLauncher::applet PROPERTIES
      INTERFACE_COMPILE_OPTIONS "-fvisibility=hidden;$<$<COMPILE_LANGUAGE:CXX>:-fvisibility-inlines-hidden>")
  endif()
endif()

function(add_applet name)
  if(ARGC LESS 2)
    message(FATAL_ERROR "add_applet(${name}) was given no source file: add_applet(NAME SOURCES...) makes "
                        "NAME from the sources that define FarMain and what it uses")
  endif()
  add_library(${name} MODULE ${ARGN})
  # APPLET_LAUNCHER_APPLET: add_applet_test takes only what add_applet made.
  set_target_properties(${name} PROPERTIES PREFIX "" APPLET_LAUNCHER_APPLET ON)
  target_link_libraries(${name} PRIVATE AppletLauncher::applet)

  if(MSVC)
    set(declaration "/FI${AppletLauncher_INCLUDE_DIR}/applet.h")
  else()
    set(declaration "-include${AppletLauncher_INCLUDE_DIR}/applet.h")
  endif()
  target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:C,CXX>:${declaration}>")

  if(WIN32)
    if(MINGW)
      # --kill-at: the export is named FarMain, not FarMain@16; relocations
      # kept and the ASLR and DEP marks set, as Windows expects.
      target_link_options(${name} PRIVATE -static -Wl,--kill-at -Wl,--dynamicbase -Wl,--nxcompat)
    else()
      target_sources(${name} PRIVATE ${AppletLauncher_DEF_FILE})
      set_target_properties(${name} PROPERTIES MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    endif()
  else()
    target_link_options(${name} PRIVATE -Wl,--version-script=${AppletLauncher_VERSION_SCRIPT})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${AppletLauncher_VERSION_SCRIPT})
  endif()
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${name}> -P ${AppletLauncher_EXPORTS_CHECK}
                     VERBATIM)

  # A static runtime brings its debugging sections into a DLL, so a release
  # is stripped: a DLL whole; a Linux module keeps its symbol table, from
  # which the export check names a mistaken FarMain. A build of Debug or
  # RelWithDebInfo keeps them for the debugger.
  if(NOT MSVC)
    set(release "$<NOT:$<CONFIG:Debug,RelWithDebInfo>>")
    if(WIN32)
      target_link_options(${name} PRIVATE "$<${release}:-s>")
    else()
      target_link_options(${name} PRIVATE "$<${release}:LINKER:--strip-debug>")
    endif()
  endif()
  # Without a build type CMake compiles with no optimisation: an applet whose
  # author picks none is built as a release.
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(NOT CMAKE_BUILD_TYPE AND NOT multi_config)
    target_compile_definitions(${name} PRIVATE NDEBUG)
    if(MSVC)
      target_compile_options(${name} PRIVATE /O2)
    else()
      target_compile_options(${name} PRIVATE -O2)
    endif()
  endif()
endfunction()

# Where the launcher and the two applets lie: on Linux lib/applet_launcher,
# beside which the host, bin/applet-host, finds launcher.so; on Windows the
# kit's DLLs for the build's architecture. The runner, applet-run, finds the
# launcher of its folder.
if(NOT WIN32)
  set(AppletLauncher_RUNTIME_DIR "${_applet_launcher_prefix}/lib/applet_launcher")
  set(AppletLauncher_HOST "${_applet_launcher_prefix}/bin/applet-host")
  set(AppletLauncher_RUNNER "${_applet_launcher_prefix}/bin/applet-run")
else()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(AppletLauncher_RUNTIME_DIR "${_applet_launcher_prefix}/windows-x86")
  else()
    set(AppletLauncher_RUNTIME_DIR "${_applet_launcher_prefix}/windows-x64")
  endif()
  set(AppletLauncher_RUNNER "${AppletLauncher_RUNTIME_DIR}/applet-run.exe")
endif()
unset(_applet_launcher_prefix)
include("${CMAKE_CURRENT_LIST_DIR}/AppletLauncherWine.cmake")

# add_applet_test(NAME APPLET COMMAND text [SCRIPT file] [EXPECT file])
# add_applet_test(NAME APPLET CASES file)
# A CTest test NAME that runs the applet made by add_applet(APPLET ...) with
# the kit's runner, applet-run, in the applet's folder: one "run" of the
# command text, its showings answered by SCRIPT and its transcript compared
# with EXPECT; or every case of a case file. In the command and the case
# file, {applet} is the applet's file name (hello.so, hello.dll). Relative
# file names are taken from the calling CMakeLists.txt's folder.
#
# Cross-built for Windows on Linux, the test runs under Wine through the
# kit's applet-wine: the build makes a Wine prefix of its own once (the
# target applet_wine_prefix), and the tests run in one Wine session that
# ends with them (the CTest fixture applet_wine). Where Wine cannot run, the
# build still makes the DLLs and each test fails with one line that says what
# is missing.
function(add_applet_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMMAND;SCRIPT;EXPECT;CASES" "")
  set(usage "add_applet_test(NAME APPLET COMMAND text [SCRIPT file] [EXPECT file]) or "
            "add_applet_test(NAME APPLET CASES file)")
  list(POP_FRONT arg_UNPARSED_ARGUMENTS applet)
  if(NOT applet OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_applet_test(${name}) takes one applet, then its options: " ${usage})
  endif()
  if(NOT TARGET ${applet})
    message(FATAL_ERROR "add_applet_test(${name}): ${applet} is no target of this project: "
                        "name the applet as add_applet(${applet} ...) made it")
  endif()
  get_target_property(made_by_add_applet ${applet} APPLET_LAUNCHER_APPLET)
  if(NOT made_by_add_applet)
    message(FATAL_ERROR "add_applet_test(${name}): add_applet did not make ${applet}: make it with "
                        "add_applet(${applet} SOURCES...), which builds a module that exports FarMain alone")
  endif()
  if(arg_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "add_applet_test(${name}): ${arg_KEYWORDS_MISSING_VALUES} needs a value: " ${usage})
  endif()
  if((DEFINED arg_COMMAND AND DEFINED arg_CASES) OR NOT (DEFINED arg_COMMAND OR DEFINED arg_CASES))
    message(FATAL_ERROR "add_applet_test(${name}) needs either COMMAND or CASES: " ${usage}
                        "; the command text names the module as {applet}: COMMAND \"{applet} ARGS\"")
  endif()
  if(DEFINED arg_CASES AND (DEFINED arg_SCRIPT OR DEFINED arg_EXPECT))
    message(FATAL_ERROR "add_applet_test(${name}): a case file holds its own answers and transcripts, "
                        "so CASES takes no SCRIPT or EXPECT")
  endif()
  set(command "${AppletLauncher_RUNNER}" --applet $<TARGET_FILE_NAME:${applet}>)
  foreach(option SCRIPT EXPECT CASES)
    if(DEFINED arg_${option})
      cmake_path(ABSOLUTE_PATH arg_${option} BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" OUTPUT_VARIABLE file)
      if(NOT EXISTS "${file}")
        message(FATAL_ERROR "add_applet_test(${name}): no file ${file} for ${option}")
      endif()
      string(TOLOWER ${option} flag)
      list(APPEND command --${flag} "${file}")
    endif()
  endforeach()
  if(DEFINED arg_COMMAND)
    list(APPEND command "${arg_COMMAND}")
  endif()
  if(NOT EXISTS "${AppletLauncher_RUNNER}")
    message(FATAL_ERROR "add_applet_test(${name}): the kit's runner ${AppletLauncher_RUNNER} is missing: "
                        "use the kit that make kit makes for Windows, or the Linux install, "
                        "through CMAKE_PREFIX_PATH")
  endif()

  set(properties TIMEOUT 120)
  if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    applet_launcher_wine(wine)
    list(PREPEND command ${wine})
    list(APPEND properties FIXTURES_REQUIRED applet_wine)
  endif()
  enable_testing()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY $<TARGET_FILE_DIR:${applet}>)
  set_tests_properties(${name} PROPERTIES ${properties})
endfunction()
