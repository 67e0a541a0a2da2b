# The applet kit as an applet's author meets it, on the build's own system:
# install the build into a fresh prefix (on Windows the same files that
# make dist ships), build the kit's examples (hello, dialog) out of tree
# against it, found by CMAKE_PREFIX_PATH (for Windows with the kit's own
# toolchain file), with no build type (hello with Release too), and run
# their tests with ctest: the kit's runner on Linux, under wine64 or 32-bit
# Wine through the kit's applet-wine for Windows. Each module is a release
# build without debugging sections. On Windows the DLLs' tables are checked as well: each exports
# FarMain alone, undecorated, needs nothing but the system's DLLs, and on
# 32-bit x86 FarMain pops its 16 bytes of arguments (__stdcall); the plain
# compiler line that INSTALL.txt gives for mingw-w64 makes the same DLL.
# With WITH_HOST, the installed host, bin/applet-host, finds that launcher.so
# from any folder. Last, that the README shows the example exactly as it is.
# (kit_misused_test.cmake holds the kit used wrongly.)
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... [-DTOOLCHAIN=... -DOBJDUMP=...]
#         [-DRUN_TESTS=1] [-DWITH_HOST=1] -P kit_example_test.cmake
# TOOLCHAIN names the Windows build's toolchain file, whose copy in the kit
# the examples are built with; without RUN_TESTS the examples are built and
# checked but their tests not run (a Windows build where Wine is missing).
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/kit_commands.cmake)

file(REMOVE_RECURSE ${WORK})
set(kit ${WORK}/kit)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${kit})

set(configure_args -DCMAKE_PREFIX_PATH=${kit})
if(TOOLCHAIN)
  get_filename_component(toolchain_name ${TOOLCHAIN} NAME)
  mingw_triple(${TOOLCHAIN} triple)
  list(APPEND configure_args -DCMAKE_TOOLCHAIN_FILE=${kit}/lib/cmake/AppletLauncher/${toolchain_name}
       -DAppletLauncher_WINEPREFIX=${WORK}/wineprefix)
  set(suffix .dll)
else()
  set(suffix .so)
endif()
set(objdump objdump)
if(OBJDUMP)
  set(objdump ${OBJDUMP})
endif()
if(TOOLCHAIN)
  set(kit_examples ${kit}/examples)
else()
  set(kit_examples ${kit}/share/applet_launcher/examples)
endif()
# release_module(EXAMPLE BUILD_FOLDER [CONFIGURE_ARGS...]): EXAMPLE built in
# BUILD_FOLDER, a release module without debugging sections.
function(release_module example folder)
  run(${CMAKE_COMMAND} -S ${kit_examples}/${example} -B ${folder} ${configure_args} ${ARGN})
  run(${CMAKE_COMMAND} --build ${folder})
  set(module ${folder}/${example}${suffix})
  if(NOT EXISTS ${module})
    message(FATAL_ERROR "the example did not become ${module}")
  endif()
  execute_process(COMMAND ${objdump} -h ${module} OUTPUT_VARIABLE sections)
  if(sections MATCHES "[ \t](\\.debug_[a-z_]+|\\.zdebug_[a-z_]+)")
    message(FATAL_ERROR "${module}, built with [${ARGN}], carries ${CMAKE_MATCH_1}: not a release build")
  endif()
endfunction()

set(examples hello dialog)
foreach(example ${examples})
  # Built without a build type, it is a release.
  release_module(${example} ${WORK}/${example})
  if(RUN_TESTS)
    run(${CMAKE_CTEST_COMMAND} --output-on-failure --test-dir ${WORK}/${example})
  endif()
endforeach()
# And so it is with the build type Release that the README's lines name.
release_module(hello ${WORK}/hello-release -DCMAKE_BUILD_TYPE=Release)

# The README's runs by hand: the dialog's script and transcript from the
# example's folder, and one answer on the command line; for Windows under
# Wine, in the prefix that the example's build made.
if(RUN_TESTS)
  if(TOOLCHAIN)
    if(triple MATCHES "i686")
      set(runner ${kit}/lib/cmake/AppletLauncher/applet-wine 32 ${WORK}/wineprefix ${kit}/windows-x86/applet-run.exe)
    else()
      set(runner ${kit}/lib/cmake/AppletLauncher/applet-wine 64 ${WORK}/wineprefix ${kit}/windows-x64/applet-run.exe)
    endif()
  else()
    set(runner ${kit}/bin/applet-run)
  endif()
  execute_process(COMMAND ${runner} --applet ${WORK}/dialog/dialog${suffix} --script dialog.script
                          --expect dialog.expected {applet}
                  WORKING_DIRECTORY ${kit_examples}/dialog RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the README's run of the dialog by hand failed (${status}):\n${out}")
  endif()
  execute_process(COMMAND ${runner} -a "message press OK" "hello${suffix} world" WORKING_DIRECTORY ${WORK}/hello
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT out MATCHES "line \"world\"")
    message(FATAL_ERROR "the README's run of hello by hand failed (${status}) or showed no \"world\":\n${out}")
  endif()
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
  install_txt_line(${kit} ${triple} line)
  execute_process(COMMAND ${line} WORKING_DIRECTORY ${kit} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "INSTALL.txt's line for ${triple}-gcc fails or warns:\n${out}")
  endif()

  foreach(dll ${WORK}/hello/hello.dll ${WORK}/dialog/dialog.dll ${kit}/hello.dll)
    check(${dll} EXPORTS FarMain ALLOWED KERNEL32.DLL MSVCRT.DLL)
    if(triple MATCHES "i686")
      check_pops(${dll})
    endif()
  endforeach()
  if(failures)
    message(FATAL_ERROR "an example's DLL is not as a user's machine needs it:${failures}")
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

# The README's sections "Writing an applet" and "Testing an applet" hold
# these files word for word.
file(READ ${SOURCE}/README.md readme)
foreach(file hello/hello.c hello/CMakeLists.txt hello/hello.cases dialog/CMakeLists.txt dialog/dialog.script dialog/dialog.expected)
  file(READ ${SOURCE}/examples/${file} text)
  string(FIND "${readme}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show examples/${file} as it is")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
