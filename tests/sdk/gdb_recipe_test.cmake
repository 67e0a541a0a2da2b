# The README's recipe for debugging an applet, followed word for word: the
# kit installed into ~/applets-sdk (HOME is a fresh folder), then the
# recipe's lines typed into a shell in the project's folder, in tmux, since
# the host needs a terminal. In the host, "run hello.so world": gdb must
# stop in FarMain at a line of hello.c (the example carries its debugging
# information), show the launcher's OpenPlugin below it, let the
# applet show its message, and see the host end normally after F10.
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... -DTMUX=... -P gdb_recipe_test.cmake
cmake_minimum_required(VERSION 3.25)

# The recipe's lines, as the README shows them (indented four spaces).
set(recipe
  "cmake -S examples/hello -B ~/hello-debug -DCMAKE_BUILD_TYPE=Debug -DCMAKE_PREFIX_PATH=~/applets-sdk"
  "cmake --build ~/hello-debug"
  "cd ~/hello-debug"
  "gdb -q -ex 'set breakpoint pending on' -ex 'break FarMain' -ex run --args ~/applets-sdk/bin/applet-host")
list(TRANSFORM recipe PREPEND "    " OUTPUT_VARIABLE shown)
list(JOIN shown "\n" shown)
file(READ ${SOURCE}/README.md readme)
string(FIND "${readme}" "\n${shown}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not show the gdb recipe that this test follows:\n${shown}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/applets-sdk
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot install the kit into ${WORK}/applets-sdk:\n${errors}")
endif()

# A tmux server of this test's own, wide enough that gdb's lines do not wrap.
string(RANDOM LENGTH 8 socket)
set(tmux ${TMUX} -L gdb_recipe_${socket} -f /dev/null)
function(stop)
  execute_process(COMMAND ${tmux} kill-server OUTPUT_QUIET ERROR_QUIET)
endfunction()
function(type)
  foreach(keys IN LISTS ARGN)
    execute_process(COMMAND ${tmux} send-keys -l "${keys}")
    execute_process(COMMAND ${tmux} send-keys Enter)
  endforeach()
endfunction()
# wait_for(PATTERN WHAT): the screen shows PATTERN within a minute, else the
# test fails, saying WHAT did not happen and what the screen shows.
function(wait_for pattern what)
  foreach(try RANGE 240)
    execute_process(COMMAND ${tmux} capture-pane -p OUTPUT_VARIABLE screen)
    if(screen MATCHES "${pattern}")
      return()
    endif()
    execute_process(COMMAND sleep 0.25)
  endforeach()
  stop()
  message(FATAL_ERROR "${what}: the screen shows\n${screen}")
endfunction()

execute_process(COMMAND ${tmux} new-session -d -x 250 -y 50 -c ${SOURCE}
                        env -u DEBUGINFOD_URLS HOME=${WORK} bash --norc --noprofile RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tmux did not start")
endif()
type(${recipe})
# The host's command line shows its folder as the prompt.
wait_for("/hello-debug>" "the host did not start under gdb in ~/hello-debug")
type("run hello.so world")
wait_for("Breakpoint 1, FarMain \\([^\n]*\\) at [^\n]*/examples/hello/hello\\.c:[0-9]+\n[0-9]+[ \t]"
         "gdb did not stop in FarMain at a line of hello.c")
type(bt)
wait_for("\n#[0-9]+ [^\n]* in OpenPlugin \\(" "FarMain was not reached through the launcher's OpenPlugin")
type(continue)
wait_for("I am" "the applet showed no message after continue")
# Enter closes the message, F10 ends the host.
execute_process(COMMAND ${tmux} send-keys Enter)
execute_process(COMMAND sleep 0.5)
execute_process(COMMAND ${tmux} send-keys F10)
wait_for("\\[Inferior 1 \\(process [0-9]+\\) exited normally\\]" "the host did not end normally after F10")
type(quit)
stop()
file(REMOVE_RECURSE ${WORK})
