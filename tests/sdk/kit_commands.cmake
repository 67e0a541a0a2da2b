# The commands the kit's test scripts run, and what they expect of them:
#   run(COMMAND...)                      must succeed; its output in `output`
#   fails(TEXT MESSAGE_REGEX COMMAND...) must fail, saying what the regex matches
#   mingw_triple(TOOLCHAIN OUT)          the mingw-w64 compiler's triple of a toolchain file
#   install_txt_line(KIT TRIPLE OUT)     INSTALL.txt's compiler line for TRIPLE
# run and fails end the script with what the command printed when it does
# otherwise.

# A build that makes a Wine prefix, or a test suite run under 32-bit Wine,
# may take minutes.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(fails text pattern)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  if(status EQUAL 0)
    message(FATAL_ERROR "${text} was accepted: ${ARGN}")
  elseif(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "${text} failed without saying \"${pattern}\":\n${out}")
  endif()
endfunction()

# The triple of the mingw-w64 compilers that the toolchain file names.
function(mingw_triple toolchain out)
  get_filename_component(name ${toolchain} NAME)
  if(name MATCHES "i686")
    set(${out} i686-w64-mingw32 PARENT_SCOPE)
  else()
    set(${out} x86_64-w64-mingw32 PARENT_SCOPE)
  endif()
endfunction()

# The plain compiler line that the kit's INSTALL.txt gives for the compiler
# TRIPLE-gcc, as a list of words, a Windows path's backslashes read as
# slashes: run in the kit's folder, it builds examples/hello.
function(install_txt_line kit triple out)
  file(STRINGS ${kit}/INSTALL.txt lines REGEX "^ +${triple}-gcc ")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "INSTALL.txt gives ${count} lines for ${triple}-gcc, not one")
  endif()
  string(STRIP "${lines}" line)
  string(REPLACE "\\" "/" line "${line}")
  separate_arguments(line UNIX_COMMAND "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()
