# The applet SDK as an applet's author meets it: install the tree into a fresh
# prefix, build examples/hello out of tree against it, run hello.so through the
# installed launcher.so with the fake host (run_applet), and check its message.
# With WITH_HOST, also that the installed host, bin/applet-host, finds that
# launcher.so from any folder. And that the README shows the example exactly
# as it is.
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... -DRUN_APPLET=... [-DWITH_HOST=1] -P sdk_example_test.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/hello -B ${WORK}/hello -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/hello)

set(module ${WORK}/hello/hello.so)
if(NOT EXISTS ${module})
  message(FATAL_ERROR "the example did not become ${module}")
endif()
run(${RUN_APPLET} ${prefix}/lib/applet_launcher/launcher.so "\"${module}\" world")
set(expected "Hello\nI am\n${module}\nworld\n")
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "hello.so showed:\n${output}\nnot:\n${expected}")
endif()

# Started from the example's folder without a terminal, the host loads its
# plug-in first and only then refuses to go on (status 2); a plug-in it cannot
# find or load ends it with status 1.
if(WITH_HOST)
  execute_process(COMMAND ${prefix}/bin/applet-host WORKING_DIRECTORY ${WORK}/hello INPUT_FILE /dev/null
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
