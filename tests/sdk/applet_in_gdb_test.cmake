# An applet debugged as its author would: applet-run loads launcher.so and
# runs "APPLET a b" under gdb, with a breakpoint on FarMain set before any
# module is loaded. gdb must stop in the applet's FarMain at a line of its
# source inside FarMain, with launcher.so's OpenPlugin below it, and its list
# of shared libraries must name the applet by its path. gdb is given a time
# limit, so that a debugger that waits for good fails here rather than
# holding up the suite.
#   cmake -DGDB=... -DAPPLET_RUN=... -DLAUNCHER=... -DAPPLET=... -DSOURCE=APPLET_SOURCE
#         -P applet_in_gdb_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${GDB} -batch -nx -ex "set breakpoint pending on" -ex "break FarMain" -ex run -ex backtrace
          -ex "info sharedlibrary" --args ${APPLET_RUN} --plugin ${LAUNCHER} "\"${APPLET}\" a b"
  TIMEOUT 30 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gdb did not end well (${status}):\n${out}")
endif()

# The lines of FarMain's definition in the applet's source: from its name to
# the closing brace at the start of a line.
file(STRINGS ${SOURCE} lines)
set(number 0)
set(first 0)
set(last 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(first EQUAL 0 AND line MATCHES "FarMain\\(")
    set(first ${number})
  elseif(first GREATER 0 AND last EQUAL 0 AND line MATCHES "^}")
    set(last ${number})
  endif()
endforeach()
get_filename_component(source_name ${SOURCE} NAME)

if(NOT out MATCHES "Breakpoint 1[.0-9]*, FarMain \\([^\n]*\\) at [^\n]*/${source_name}:([0-9]+)\n")
  message(FATAL_ERROR "gdb did not stop in FarMain at a line of ${source_name}:\n${out}")
endif()
set(stopped ${CMAKE_MATCH_1})
if(stopped LESS first OR stopped GREATER last)
  message(FATAL_ERROR "gdb stopped at line ${stopped}, outside FarMain (lines ${first} to ${last}):\n${out}")
endif()
if(NOT out MATCHES "\n#[0-9]+ [^\n]* in OpenPlugin \\([^\n]*\\) at [^\n]*/launcher\\.cpp:[0-9]+\n")
  message(FATAL_ERROR "FarMain was not reached through launcher.so's OpenPlugin:\n${out}")
endif()
string(FIND "${out}" "  ${APPLET}\n" named)
if(named EQUAL -1)
  message(FATAL_ERROR "gdb's list of shared libraries does not name ${APPLET}:\n${out}")
endif()
