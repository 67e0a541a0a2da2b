# The kit's headers as any applet author's compiler meets them.
# - headers/any_compiler.c compiles without a warning (-Wall -Wextra -pedantic
#   -Werror) as C99 and C11 and, as C++, C++11 and C++20, with GCC, clang,
#   both mingw-w64 compilers, and clang in the place of Microsoft's compilers
#   (its MSVC targets, which predefine what cl does: _M_IX86, _MSC_VER).
# - On each 32-bit x86 Windows compiler, headers/stdcall_entry.c, a FarMain
#   spelled __stdcall, compiles: HOSTCALL is that convention there.
# - HOSTCALL, MODULE_EXPORT and APPLET_EXPORT (how FarMain is exported)
#   expand as they must for each set of predefined
#   macros, the compilers' own left out (-undef), including those of the
#   compilers that cannot run here (cl for x86 and x64, clang-cl, ARM64).
#   cmake -DINCLUDE=<the include folder> -P kit_headers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(here ${CMAKE_CURRENT_LIST_DIR}/headers)
set(failures "")

function(compiler variable name)
  find_program(${variable} ${name})
  if(NOT ${variable})
    message(FATAL_ERROR "${name} is missing (tools/need test installs it)")
  endif()
endfunction()
compiler(GCC gcc)
compiler(CLANG clang)
compiler(MINGW64 x86_64-w64-mingw32-gcc)
compiler(MINGW32 i686-w64-mingw32-gcc)

# Each compiler: a name, then the command; those of 32-bit x86 Windows also
# compile the __stdcall FarMain. clang's MSVC targets use its own stdint.h
# (-ffreestanding): this machine has no Windows SDK.
set(compilers "gcc x86-64|${GCC}" "gcc i386|${GCC} -m32" "clang x86-64|${CLANG}"
              "mingw-w64 x86-64|${MINGW64}" "mingw-w64 i686|${MINGW32}"
              "clang as cl x64|${CLANG} --target=x86_64-pc-windows-msvc -ffreestanding"
              "clang as cl x86|${CLANG} --target=i686-pc-windows-msvc -ffreestanding")
set(stdcall_compilers "mingw-w64 i686" "clang as cl x86")

foreach(entry IN LISTS compilers)
  string(REPLACE "|" ";" entry "${entry}")
  list(POP_FRONT entry name command)
  separate_arguments(command)
  foreach(standard c99 c11 c++11 c++20)
    if(standard MATCHES "\\+\\+")
      set(language c++)
    else()
      set(language c)
    endif()
    set(sources any_compiler.c)
    if(name IN_LIST stdcall_compilers)
      list(APPEND sources stdcall_entry.c)
    endif()
    foreach(source IN LISTS sources)
      execute_process(COMMAND ${command} -x ${language} -std=${standard} -Wall -Wextra -pedantic -Werror
                              -fsyntax-only -I${INCLUDE} ${here}/${source}
                      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
      if(NOT status EQUAL 0 OR NOT out STREQUAL "")
        string(APPEND failures "\n${name}, ${standard}, ${source}:\n${out}")
      endif()
    endforeach()
  endforeach()
endforeach()

# System | predefined macros | HOSTCALL | MODULE_EXPORT | APPLET_EXPORT
set(visible "__attribute__((visibility(\"default\")))")
set(dllexport "__attribute__((dllexport))")
set(rows
  "Linux x86-64|__linux__ __x86_64__ __GNUC__=12||${visible}|${visible}"
  "Linux i386|__linux__ __i386__ __GNUC__=12||${visible}|${visible}"
  "mingw-w64 x86-64|_WIN32 _WIN64 __x86_64__ __MINGW32__ __MINGW64__ __GNUC__=12|||${dllexport}"
  "mingw-w64 i686|_WIN32 __i386__ __MINGW32__ __GNUC__=12|__stdcall||${dllexport}"
  "cl x64|_WIN32 _WIN64 _M_X64=100 _M_AMD64=100 _MSC_VER=1938|||"
  "cl x86|_WIN32 _M_IX86=600 _MSC_VER=1938|__stdcall||"
  "clang-cl x86|_WIN32 _M_IX86=600 _MSC_VER=1938 __clang__ __i386__|__stdcall||"
  "cl ARM64|_WIN32 _WIN64 _M_ARM64=1 _MSC_VER=1938|||")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 macros)
  list(GET row 2 hostcall)
  list(GET row 3 export)
  list(GET row 4 applet_export)
  separate_arguments(macros)
  list(TRANSFORM macros PREPEND -D)
  execute_process(COMMAND ${GCC} -E -P -undef -nostdinc -isystem ${here}/stub -I${INCLUDE} ${macros}
                          ${here}/hostcall.c
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(APPEND failures "\n${name}: the preprocessor failed:\n${errors}")
    continue()
  endif()
  string(REGEX MATCH "hostcall \\[([^]\n]*)\\]" line "${out}")
  set(got_hostcall "${CMAKE_MATCH_1}")
  string(REGEX MATCH "module_export \\[([^]\n]*)\\]" line "${out}")
  set(got_export "${CMAKE_MATCH_1}")
  string(REGEX MATCH "applet_export \\[([^]\n]*)\\]" line "${out}")
  set(got_applet_export "${CMAKE_MATCH_1}")
  if(NOT got_hostcall STREQUAL hostcall OR NOT got_export STREQUAL export OR
     NOT got_applet_export STREQUAL applet_export)
    string(APPEND failures "\n${name}: HOSTCALL is [${got_hostcall}], not [${hostcall}]; "
                           "MODULE_EXPORT is [${got_export}], not [${export}]; "
                           "APPLET_EXPORT is [${got_applet_export}], not [${applet_export}]")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "the kit's headers do not serve every compiler:${failures}")
endif()
