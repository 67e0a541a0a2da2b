# The kit's applet-wine where it cannot run a program: each refusal is one
# line on standard error and a failure, never a Wine error or a hang. A
# machine without the Russian locale is made by a PATH whose locale lists
# none; a prefix that the build has not made is refused before Wine starts.
#   cmake -DAPPLET_WINE=... -DWORK=... -P applet_wine_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
# The tools the script needs, and a locale that knows no locale.
foreach(tool sh dirname tr grep sed uname)
  find_program(path ${tool} REQUIRED NO_CACHE)
  file(CREATE_LINK ${path} ${WORK}/bin/${tool} SYMBOLIC)
  unset(path)
endforeach()
file(WRITE ${WORK}/bin/locale "#!/bin/sh\necho C\necho POSIX\n")
file(CHMOD ${WORK}/bin/locale PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Each case: what it is, the environment's PATH, the arguments (split by
# commas), and the line that the refusal must be.
set(plain_path $ENV{PATH})
set(cases
  "a prefix not made|${plain_path}|64,${WORK}/no_prefix,program.exe|the Wine prefix [^\n]*/no_prefix is not made"
  "a size that is neither|${plain_path}|16,${WORK}/no_prefix,program.exe|usage: applet-wine 64"
  "no Russian locale|${WORK}/bin|64,--check|the locale ru_RU.UTF-8 is missing"
  "no Russian locale when making the prefix|${WORK}/bin|64,${WORK}/no_prefix,--make|no Wine prefix made[^\n]*locale")
foreach(case IN LISTS cases)
  string(REPLACE "," ";" fields "${case}")
  string(REPLACE "|" ";" fields "${fields}")
  list(POP_FRONT fields what path)
  list(POP_BACK fields pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${path} ${APPLET_WINE} ${fields}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  if(NOT err MATCHES "^applet-wine: ${pattern}" OR NOT lines EQUAL 1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${what}: applet-wine ${fields} said, in ${lines} lines:\n${err}${out}")
  endif()
  # Making the prefix goes on without Wine, so that the build does; the rest fail.
  if(fields MATCHES "--make")
    set(wanted 0)
  else()
    set(wanted 1)
  endif()
  if(NOT status EQUAL wanted)
    message(FATAL_ERROR "${what}: applet-wine ${fields} ended with ${status}, not ${wanted}")
  endif()
endforeach()
if(EXISTS ${WORK}/no_prefix)
  message(FATAL_ERROR "applet-wine made ${WORK}/no_prefix where Wine cannot run")
endif()
file(REMOVE_RECURSE ${WORK})
