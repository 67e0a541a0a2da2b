# The applet kit used wrongly, as an author's usual mistakes use it, on the
# build's own target: install the build into a fresh prefix, then build each
# applet of tests/sdk/misused alone with add_applet and hold it to its row of
# the table: the message that stops it, or, for a sound applet, a module
# that exports FarMain alone. Then the plain compiler lines: INSTALL.txt's
# for this mingw-w64 compiler, and on Linux the pkg-config flags, which must
# stop a FarMain without HOSTCALL as add_applet does.
#   cmake -DBUILD=... -DWORK=... [-DTOOLCHAIN=... -DOBJDUMP=...] -P kit_misused_test.cmake
# TOOLCHAIN is the Windows build's toolchain file.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/kit_commands.cmake)

file(REMOVE_RECURSE ${WORK})
set(kit ${WORK}/kit)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${kit})
set(misused ${CMAKE_CURRENT_LIST_DIR}/misused)

set(configure_args -DAppletLauncher_DIR=${kit}/lib/cmake/AppletLauncher)
if(TOOLCHAIN)
  list(APPEND configure_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
  mingw_triple(${TOOLCHAIN} triple)
  set(target ${triple})
  set(suffix .dll)
else()
  set(target linux)
  set(suffix .so)
endif()

# The exports of a module that was made, as the system's own tools read them:
# objdump on Windows (tests/windows/module_tables.cmake), nm on Linux.
if(TOOLCHAIN)
  include(${CMAKE_CURRENT_LIST_DIR}/../windows/module_tables.cmake)
endif()
function(exports_of module out)
  if(TOOLCHAIN)
    read_tables(${module} dll)
    set(${out} "${dll_EXPORTS}" PARENT_SCOPE)
    return()
  endif()
  find_program(NM nm REQUIRED)
  run(${NM} -D --defined-only ${module})
  string(REGEX MATCHALL "[^\n]+" lines "${output}")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# built(TEXT MODULE): MODULE was made and exports FarMain alone.
function(built text module)
  if(NOT EXISTS ${module})
    message(FATAL_ERROR "${text}: ${module} was not made")
  endif()
  exports_of(${module} names)
  if(NOT names STREQUAL "FarMain")
    message(FATAL_ERROR "${text}: ${module} exports [${names}], not FarMain alone")
  endif()
endfunction()

# Target | the targets it applies to (a regex over linux, x86_64-w64-mingw32,
# i686-w64-mingw32, with commas for its bars) | "built", or the regex that
# its build's output must match. The compiler's note quotes applet.h's declaration line, whose comment says
# what to write.
set(declared "define it with HOSTCALL, exactly as declared here")
set(rows
  "no_entry|.|no_entry${suffix} exports [^\n]*not FarMain alone.*It has no FarMain: define one"
  "mangled|.|mangled${suffix} exports [^\n]*not FarMain alone.*Its FarMain is a C\\+\\+ function \\(_Z7FarMain"
  "extra_export|mingw|extra_export.dll exports FarMain, ShownExtra, not FarMain alone.*off ShownExtra"
  "extra_export|linux|built"
  "template_instance|.|built"
  "wrong_type_c|.|conflicting types for [^\n]*FarMain.*${declared}"
  "wrong_type_cpp|.|conflicting declaration of C function[^\n]*FarMain.*${declared}"
  "cdecl_entry|i686|conflicting types for [^\n]*FarMain.*${declared}"
  "cdecl_entry|linux,x86_64|built")
run(${CMAKE_COMMAND} -S ${misused} -B ${WORK}/misused ${configure_args})
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row name where expected)
  string(REPLACE "," "|" where "${where}")
  if(NOT target MATCHES "${where}")
    continue()
  endif()
  set(build ${CMAKE_COMMAND} --build ${WORK}/misused --target ${name})
  if(expected STREQUAL "built")
    run(${build})
    built(${name} ${WORK}/misused/${name}${suffix})
  else()
    fails(${name} "${expected}" ${build})
    if(EXISTS ${WORK}/misused/${name}${suffix})
      message(FATAL_ERROR "${name}: the build failed, but left ${name}${suffix} behind")
    endif()
    # Built again, it fails again: the failed module is not taken for up to date.
    fails("${name}, built again" "${expected}" ${build})
  endif()
endforeach()
fails("add_applet without a source" "add_applet\\(nothing\\) was given no source file"
      ${CMAKE_COMMAND} -S ${misused} -B ${WORK}/no_sources -DNO_SOURCES=ON ${configure_args})
# add_applet_test called wrongly: each case, then what configuring must say.
set(wrong_tests
  "no_such_applet|hello is no target of this project"
  "not_an_applet|add_applet did not make plain_library"
  "neither_command_nor_cases|needs either COMMAND or CASES"
  "cases_with_script|CASES takes no SCRIPT or EXPECT"
  "missing_script|no file[ \n]+[^ ]*missing.script")
foreach(wrong IN LISTS wrong_tests)
  string(REPLACE "|" ";" wrong "${wrong}")
  list(POP_FRONT wrong case pattern)
  fails("add_applet_test: ${case}" "${pattern}"
        ${CMAKE_COMMAND} -S ${misused} -B ${WORK}/${case} -DWRONG_TEST=${case} ${configure_args})
endforeach()

# The plain compiler lines.
if(TOOLCHAIN)
  install_txt_line(${kit} ${triple} line)
  # Run in the kit's folder, as INSTALL.txt says.
  list(PREPEND line ${CMAKE_COMMAND} -E chdir ${kit})
  list(TRANSFORM line REPLACE "^examples/hello/hello\\.c$" "${misused}/cdecl_entry.c")
  list(TRANSFORM line REPLACE "^hello\\.dll$" "${WORK}/cdecl_entry.dll")
  if(triple MATCHES "i686")
    fails("INSTALL.txt's line, FarMain without HOSTCALL" "conflicting types for [^\n]*FarMain.*${declared}"
          ${line})
  else()
    run(${line})
  endif()
else()
  set(ENV{PKG_CONFIG_PATH} ${kit}/lib/pkgconfig)
  find_program(PKG_CONFIG pkg-config REQUIRED)
  run(${PKG_CONFIG} --cflags --libs applet_launcher)
  separate_arguments(flags UNIX_COMMAND "${output}")
  find_program(CXX c++ REQUIRED)
  find_program(CC cc REQUIRED)
  run(${CXX} -shared -fPIC ${flags} ${misused}/template_instance.cpp -o ${WORK}/template_instance.so)
  built("template_instance by the pkg-config flags" ${WORK}/template_instance.so)
  fails("no_entry by the pkg-config flags" "FarMain"
        ${CC} -shared -fPIC ${flags} ${misused}/no_entry.c -o ${WORK}/no_entry.so)
  # The same flags in a 32-bit Windows compiler: HOSTCALL is __stdcall there.
  run(${PKG_CONFIG} --cflags applet_launcher)
  separate_arguments(flags UNIX_COMMAND "${output}")
  find_program(MINGW32 i686-w64-mingw32-gcc REQUIRED)
  fails("the pkg-config flags, FarMain without HOSTCALL" "conflicting types for [^\n]*FarMain.*${declared}"
        ${MINGW32} -fsyntax-only ${flags} ${misused}/cdecl_entry.c)
endif()
file(REMOVE_RECURSE ${WORK})
