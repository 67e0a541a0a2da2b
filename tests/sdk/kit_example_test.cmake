# The applet kit as an applet's author meets it, on the build's own system:
# install the build into a fresh prefix (on Windows the same files that
# make dist ships), build examples/hello out of tree against it, and run it
# through the installed launcher by applet-run, checking the transcript of
# the message it shows. On Windows the DLL's tables are checked as well: it
# exports FarMain alone, undecorated, needs nothing but the system's DLLs,
# and on 32-bit x86 FarMain pops its 16 bytes of arguments (__stdcall); the
# plain compiler line that INSTALL.txt gives for mingw-w64 makes the same DLL.
# With WITH_HOST, the installed host, bin/applet-host, finds that launcher.so
# from any folder. Last, that the README shows the example exactly as it is.
# (kit_misused_test.cmake holds the kit used wrongly.)
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... [-DTOOLCHAIN=... -DOBJDUMP=...]
#         [-DAPPLET_RUN=... [-DEMULATOR=a|b|c]] [-DWITH_HOST=1] -P kit_example_test.cmake
# TOOLCHAIN is the Windows build's toolchain file; without APPLET_RUN the
# example is built and checked but not run. EMULATOR is the command, its
# words split by |, that runs APPLET_RUN.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/kit_commands.cmake)

file(REMOVE_RECURSE ${WORK})
set(kit ${WORK}/kit)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${kit})

set(configure_args -DAppletLauncher_DIR=${kit}/lib/cmake/AppletLauncher)
if(TOOLCHAIN)
  list(APPEND configure_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
  set(suffix .dll)
else()
  set(suffix .so)
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/hello -B ${WORK}/hello ${configure_args})
run(${CMAKE_COMMAND} --build ${WORK}/hello)
set(module ${WORK}/hello/hello${suffix})
if(NOT EXISTS ${module})
  message(FATAL_ERROR "the example did not become ${module}")
endif()

if(TOOLCHAIN)
  include(${CMAKE_CURRENT_LIST_DIR}/../windows/module_tables.cmake)

  # FarMain's code up to its first return: __stdcall pops the four argument
  # words itself (ret $0x10), where the caller would under any other
  # convention (ret). Found from the export table, as Windows finds it.
  function(check_pops module)
    execute_process(COMMAND ${OBJDUMP} -p ${module} OUTPUT_VARIABLE dump)
    if(NOT dump MATCHES "ImageBase[\t ]+([0-9a-fA-F]+)")
      message(FATAL_ERROR "objdump gives no image base for ${module}")
    endif()
    set(base ${CMAKE_MATCH_1})
    if(NOT dump MATCHES "\\[ *0\\] \\+base\\[ *[0-9]+\\] ([0-9a-fA-F]+) Export RVA")
      message(FATAL_ERROR "objdump gives no exported address in ${module}")
    endif()
    math(EXPR start "0x${base} + 0x${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR stop "${start} + 4096" OUTPUT_FORMAT HEXADECIMAL)
    execute_process(COMMAND ${OBJDUMP} -d --start-address=${start} --stop-address=${stop} ${module}
                    OUTPUT_VARIABLE code)
    if(NOT code MATCHES "\t(ret[^\n]*)")
      message(FATAL_ERROR "no return found in FarMain of ${module}")
    endif()
    string(STRIP "${CMAKE_MATCH_1}" ret)
    if(NOT ret MATCHES "^ret +\\$0x10$")
      fail("FarMain of ${module} returns by \"${ret}\", not \"ret $0x10\": it is not __stdcall")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
  endfunction()

  # The plain compiler line for this build's compiler, as INSTALL.txt gives
  # it (a Windows path's backslashes read as slashes), run in the kit.
  mingw_triple(${TOOLCHAIN} triple)
  install_txt_line(${kit} ${triple} line)
  execute_process(COMMAND ${line} WORKING_DIRECTORY ${kit} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "INSTALL.txt's line for ${triple}-gcc fails or warns:\n${out}")
  endif()

  foreach(dll ${module} ${kit}/hello.dll)
    check(${dll} EXPORTS FarMain ALLOWED KERNEL32.DLL MSVCRT.DLL)
    if(triple MATCHES "i686")
      check_pops(${dll})
    endif()
  endforeach()
  if(failures)
    message(FATAL_ERROR "the example's DLL is not as a user's machine needs it:${failures}")
  endif()
endif()

if(APPLET_RUN)
  # The installed launcher, wherever the install puts it.
  file(GLOB_RECURSE launcher ${kit}/launcher${suffix})
  list(LENGTH launcher count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the kit holds ${count} launcher${suffix} files, not one: [${launcher}]")
  endif()
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  set(shown ${module})
  if(TOOLCHAIN)
    # Under Wine the Linux root is drive Z:.
    string(REPLACE "/" "\\" shown "Z:${module}")
    string(REPLACE "/" "\\" launcher "Z:${launcher}")
  endif()
  run(${emulator} ${APPLET_RUN} --plugin ${launcher} -a "message press OK" "\"${shown}\" world")
  string(REPLACE "\r\n" "\n" output "${output}")
  string(JOIN "\n" expected
    "run \"\"${shown}\" world\""
    "message flags=0x10000 buttons=0"
    "  title \"Hello\""
    "  line \"I am\""
    "  line \"{module}\""
    "  line \"world\""
    "  button \"OK\""
    "answer press #0 \"OK\""
    "result 0"
    "ran"
    "")
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "hello${suffix} showed:\n${output}\nnot:\n${expected}")
  endif()
endif()

# Started from the example's folder without a terminal, the host loads its
# plug-in first and only then refuses to go on (status 2); a plug-in it cannot
# find or load ends it with status 1.
if(WITH_HOST)
  execute_process(COMMAND ${kit}/bin/applet-host WORKING_DIRECTORY ${WORK}/hello INPUT_FILE /dev/null
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "the installed host did not start with its launcher.so (status ${status}):\n${out}")
  endif()
endif()

# The README's section "Writing an applet" holds both files word for word.
file(READ ${SOURCE}/README.md readme)
foreach(file hello.c CMakeLists.txt)
  file(READ ${SOURCE}/examples/hello/${file} text)
  string(FIND "${readme}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show examples/hello/${file} as it is")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
